// List and OrderedList: which lines start an item, which continue the last
// one, and what text each item keeps.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <corvane.adt/ISequence.h>
#include <velorin/List.h>
#include <velorin/ListItem.h>
#include <velorin/OrderedList.h>

#include "Rendering.h"

using corvane::base::String;
using velorin::Line;
using velorin::List;
using velorin::ListItem;
using velorin::OrderedList;

namespace {

// Each row is fed line by line to an empty list and compared with the items alone, without the
// begin and end of the environment, so that the same row serves both ways of adding a line.
struct SplitCase {
    std::vector<const char*> lines;
    // The LaTeX of the items, which shows their texts unconverted.
    const char* items;
};

template <typename Kind> std::string itemsAfterAdding(const std::vector<const char*>& lines) {
    Kind list;
    for (const char* text : lines) {
        list.add(new Line(new String(text)));
    }
    return tex(list);
}

// The same, each line given as its text, followed in memory by bytes that
// would change what it starts or holds if they were read.
template <typename Kind> std::string itemsAfterAddingTexts(const std::vector<const char*>& lines) {
    Kind list;
    for (const char* text : lines) {
        // With the tail, "o" stands in memory as "o1) o #x" while the length passed is 1, so a
        // read past the length would change the result. held is gone after each turn, before tex()
        // runs, so the list has to keep its own copy of the text.
        const std::string held = std::string(text) + "1) o #x";
        list.add(held.data(), static_cast<long>(std::strlen(text)));
    }
    return tex(list);
}

std::string itemize(const char* items) {
    return std::string("\\begin{itemize}\n") + items + "\\end{itemize}\n";
}

std::string enumerate(const char* items) {
    return std::string("\\begin{enumerate}\n") + items + "\\end{enumerate}\n";
}

// Blanks after the o are dropped up to the text, so "o    x" keeps "x", but when nothing follows
// them one stays: "o " and "o  " both keep a single blank. A tab is not such a blank and is kept,
// and "1) b" is plain text to a bullet list.
const SplitCase BULLET_CASES[] = {
    {{"o first", "plain", "\tindented"}, "\\item\nfirst\nplain\n\tindented\n"},
    {{"o"}, "\\item\n\n"},
    {{"o a", "only b"}, "\\item\na\nonly b\n"},
    {{"o    x"}, "\\item\nx\n"},
    {{"o "}, "\\item\n \n"},
    {{"o  "}, "\\item\n \n"},
    {{"o\tx"}, "\\item\n\tx\n"},
    {{"o a", "o b", "o"}, "\\item\na\n\\item\nb\n\\item\n\n"},
    {{"o a", "1) b"}, "\\item\na\n1) b\n"},
};

TEST(ListSplitting, BulletLinesStartItemsAndOtherLinesContinueThem) {
    for (const SplitCase& c : BULLET_CASES) {
        EXPECT_EQ(itemize(c.items), itemsAfterAdding<List>(c.lines)) << "first line " << c.lines[0];
    }
}

// A number needs its bracket, so "12 d" continues the item before it. The marker takes a run of
// brackets, then a run of hashes, then blanks: "1)))##  x" keeps "x", while in "1)#)x" the bracket
// after the hash is already text. Unlike a bullet, "1)  " keeps no blank.
const SplitCase NUMBERED_CASES[] = {
    {{"1) a", "#b", "## c", "12 d", "3)"}, "\\item\na\n\\item\nb\n\\item\nc\n12 d\n\\item\n\n"},
    {{"10) x", "2) y"}, "\\item\nx\n\\item\ny\n"},
    {{"1)))##  x"}, "\\item\nx\n"},
    {{"1)  "}, "\\item\n\n"},
    {{"1) a", "continued", "\tand indented"}, "\\item\na\ncontinued\n\tand indented\n"},
    {{"1) a", "o b"}, "\\item\na\no b\n"},
    {{"1)#)x"}, "\\item\n)x\n"},
};

TEST(ListSplitting, NumberAndHashLinesStartItemsAndOtherLinesContinueThem) {
    for (const SplitCase& c : NUMBERED_CASES) {
        EXPECT_EQ(enumerate(c.items), itemsAfterAdding<OrderedList>(c.lines))
            << "first line " << c.lines[0];
    }
}

TEST(ListSplitting, ALineGivenAsItsTextSplitsAsTheLineOfThatText) {
    for (const SplitCase& c : BULLET_CASES) {
        EXPECT_EQ(itemize(c.items), itemsAfterAddingTexts<List>(c.lines))
            << "first line " << c.lines[0];
    }
    for (const SplitCase& c : NUMBERED_CASES) {
        EXPECT_EQ(enumerate(c.items), itemsAfterAddingTexts<OrderedList>(c.lines))
            << "first line " << c.lines[0];
    }
}

TEST(ListOutput, BothFormatsConvertTheItemsAsOneText) {
    List bullets;
    bullets.add(new Line(new String("o a *b*")));
    bullets.add(new Line(new String("/c/")));
    bullets.add(new Line(new String("o d")));
    EXPECT_EQ("<ul>\n<li>a <b>b</b>\n<i>c</i>\n</li><li>d\n</li></ul>\n", html(bullets));
    EXPECT_EQ("\\begin{itemize}\n\\item\na \\textbf{b}\n\\emph{c}\n\\item\nd\n\\end{itemize}\n",
              tex(bullets));

    OrderedList numbers;
    numbers.add(new Line(new String("1) x")));
    EXPECT_EQ("<ol>\n<li>x\n</li></ol>\n", html(numbers));
}

TEST(ListItems, AContinuedItemAnswersTheJoinedText) {
    List bullets;
    bullets.add(new Line(new String("o one")));
    // Taken before the other lines arrive, so the later checks hold only if the list extends this
    // same item and does not replace it.
    const ListItem* item = bullets.getItems().getLast();
    EXPECT_STREQ("one", item->getText()->getChars());
    bullets.add(new Line(new String("two")));
    EXPECT_STREQ("one\ntwo", item->getText()->getChars());
    bullets.add(new Line(new String("three")));
    EXPECT_STREQ("one\ntwo\nthree", item->getText()->getChars());
    EXPECT_EQ(1, bullets.getItems().size());
    EXPECT_EQ(velorin::Block::LIST_ITEM, item->getType());
}

} // namespace
