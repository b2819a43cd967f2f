// List: bullet lists, item splitting and the two renderers.
#include <velorin/List.h>

#include <memory>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/ListItem.h>

#include "LineText.h"

using corvane::adt::std::Sequence;
using corvane::base::String;
using corvane::io::PrintWriter;

namespace velorin {

List::List() : List(Block::LIST) {}

// For a derived list that passes its own block type, as OrderedList does.
List::List(int type) : Block(type), items(new Sequence<ListItem>()) {}

List::~List() = default;

void List::add(Line* line) {
    // Takes ownership of the line and deletes it on return or on a throw; text points into it, so
    // it must live until the call below is done.
    const std::unique_ptr<Line> owned(line);
    const String& text = *line->getText();
    add(text.getChars(), text.getLength());
}

void List::add(const char* text, long length) {
    const long start = itemStart(text, length);
    // A negative start means that the line continues the last item; otherwise it is the offset
    // where the new item's text begins.
    if (start < 0) {
        continueItem(text, length);
    } else {
        startItem(text, length, start);
    }
}

// The spaces after the 'o' are dropped, but never the last character.
long List::itemStart(const char* text, long length) const {
    // An empty list takes any line as the start of an item, so continueItem() finds an item to
    // extend.
    if (!items->isEmpty() && !LineText{text, length}.startsWithListCharacter()) {
        return -1;
    }
    // For "o  ab" last is 4 and start moves from 1 to 3, leaving "ab". For "o" alone start stays 1
    // and the item is empty; "o   " keeps one space.
    const long last = length - 1;
    long start = 1;
    while (start < last && text[start] == ' ') {
        ++start;
    }
    return start;
}

void List::print(PrintWriter& writer, const HtmlText& html) const {
    print(writer, html, nullptr);
}

void List::printTex(PrintWriter& writer) const {
    printTex(writer, nullptr);
}

void List::print(PrintWriter& writer, const HtmlText& html, CitationNotes* notes) const {
    writer.print(opening(false));
    printItems(writer, &html, notes);
    writer.print(closing(false));
}

void List::printTex(PrintWriter& writer, CitationNotes* notes) const {
    writer.print(opening(true));
    // The null html is what makes printItems() choose LaTeX.
    printItems(writer, nullptr, notes);
    writer.print(closing(true));
}

const char* List::opening(bool tex) const {
    return tex ? "\\begin{itemize}\n" : "<ul>\n";
}

const char* List::closing(bool tex) const {
    return tex ? "\\end{itemize}\n" : "</ul>\n";
}

std::unique_ptr<ListItem> List::takeFirstItem() {
    // The caller owns the item taken; an empty list gives null.
    return std::unique_ptr<ListItem>(items->isEmpty() ? nullptr : items->removeFirst());
}

// The item grows in place rather than being replaced by a fresh item holding
// a copy of its whole text, so that a long item stays linear (ListItem).
void List::continueItem(const char* text, long length) {
    // The list must hold an item already, which itemStart() ensures by answering a start for an
    // empty list.
    items->getLast()->appendLine(text, length);
}

void List::startItem(const char* text, long length, long start) {
    std::unique_ptr<String> itemText(
        new String(text + start, length - start, String::NoZeroByte()));
    std::unique_ptr<ListItem> item(new ListItem(itemText.get()));
    // The item owns the text from here on; until its constructor has succeeded, itemText keeps it,
    // so that a throw does not leak it.
    itemText.release();
    items->addLast(item.release());
}

void List::printItems(PrintWriter& writer, const HtmlText* html, CitationNotes* notes) const {
    const long count = items->size();
    for (long rank = 0; rank < count; ++rank) {
        const ListItem* item = items->get(rank);
        if (html != nullptr) {
            item->print(writer, *html, notes);
        } else {
            item->printTex(writer, notes);
        }
    }
}

} // namespace velorin
