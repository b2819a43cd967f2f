// BlockParser: the events a document gives, in order, as a sink that only
// records them sees them; the trace line; what a failed read leaves.
#include "BlockParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <corvane.adt/ISequence.h>
#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/LineParser.h>
#include <corvane.io/WholeInput.h>
#include <corvane/String.h>
#include <velorin/Block.h>
#include <velorin/BlockSink.h>
#include <velorin/Heading.h>
#include <velorin/Line.h>
#include <velorin/List.h>
#include <velorin/ListItem.h>
#include <velorin/Preformatted.h>
#include <velorin/Reference.h>
#include <velorin/RunState.h>

#include "LineSource.h"
#include "Rendering.h"

using corvane::adt::ISequence;
using corvane::base::String;
using corvane::io::InputStream;
using corvane::io::LineParser;
using corvane::io::WholeInput;
using corvane::io::exceptions::IOException;
using velorin::Block;
using velorin::BlockParser;
using velorin::Line;
using velorin::LineSource;

namespace {

// Writes each event as one short line: "B<type>@<line>" for a block, "P(" a
// paragraph's start, "  <line> TEXT" each of its lines, ")" its end, and
// "R[FIRST|MORE...]" an entry with its lines.
class CollectingSink : public velorin::BlockSink {
public:
    void addBlock(std::unique_ptr<Block> block, long line) override {
        events += "B" + std::to_string(block->getType()) + "@" + std::to_string(line) + "\n";
    }
    void startParagraph() override { events += "P(\n"; }
    void addParagraphLine(std::unique_ptr<Line> line, long number) override {
        events +=
            "  " + std::to_string(number) + " " + std::string(line->getText()->getChars()) + "\n";
    }
    void endParagraph() override { events += ")\n"; }
    void addReference(const ISequence<Line>& entry) override {
        events += "R[";
        for (long rank = 0; rank < entry.size(); ++rank) {
            events += (rank == 0 ? "" : "|") + std::string(entry.get(rank)->getText()->getChars());
        }
        events += "]\n";
    }

    std::string events;
};

template <class Sink = CollectingSink>
std::string eventsOf(corvane::io::IEndPoint& source, const velorin::ParseReport* report) {
    InputStream input(source);
    LineParser lines(input);
    Sink sink;
    try {
        BlockParser(lines, String("article"), sink, report).run();
    } catch (IOException* failure) {
        delete failure;
        sink.events += "failed\n";
    }
    return sink.events;
}

std::string eventsOf(const char* document) {
    MemoryEndPoint source(document);
    return eventsOf(source, nullptr);
}

struct EventCase {
    const char* name;
    const char* document;
    const char* events;
};

const EventCase EVENT_CASES[] = {
    {"nothing", "", ""},
    {"blank lines open no paragraph", "\n \t\n\n", ""},
    {"a paragraph line by line", "a\nb\n\nc", "P(\n  1 a\n  2 b\n)\nP(\n  4 c\n)\n"},
    {"a heading ends the paragraph", "a\n.H\nb", "P(\n  1 a\n)\nB1@2\nP(\n  3 b\n)\n"},
    {"a tab starts a paragraph", "a\n\tb", "P(\n  1 a\n)\nP(\n  2 \tb\n)\n"},
    {"a tab continues a list item", "o a\n\tb\nc", "B3@1\n"},
    {"lists of two kinds", "o a\n1) b\n\nx", "B3@1\nB5@2\nP(\n  4 x\n)\n"},
    {"entries of a run and what ends it", "t\n[k] one\n more\n[]j two\n\nafter",
     "P(\n  1 t\n)\nR[[k] one| more]\nR[[]j two]\nP(\n  6 after\n)\n"},
    {"a run at the end", "[k] x", "R[[k] x]\n"},
    {"verbatim and margin note take every line", "~\n.no\n[no]\n~\n@\n|\n@\n", "B7@1\nB11@5\n"},
    {"a comment swallows lines to its closing", "a\n!\n.x\n[y]\n!\nb",
     "P(\n  1 a\n)\nP(\n  6 b\n)\n"},
    {"quotation markers alternate", "|\nq\n|\n", "B10@1\nP(\n  2 q\n)\nB10@3\n"},
    {"a quotation left open closes at the end", "|\nq", "B10@1\nP(\n  2 q\n)\nB10@2\n"},
    {"titles", "-T\n--A\n", "B9@1\nB9@2\n"},
};

TEST(BlockParserEvents, EachDocumentGivesItsEventsInOrder) {
    for (const EventCase& c : EVENT_CASES) {
        SCOPED_TRACE(c.name);
        velorin::RunState::reset();
        EXPECT_EQ(c.events, eventsOf(c.document));
    }
    velorin::RunState::reset();
}

// A sink that keeps no lines of lists, margin notes and entries: the parser
// hands those blocks over without them, and tells the entries as lent texts,
// noted here as the collecting sink notes the entries it is handed.
class LineDroppingSink : public CollectingSink {
public:
    void addReference(const ISequence<Line>&) override { ADD_FAILURE() << "an entry as Lines"; }
    void startEntry(const char* text, long length) override {
        events += "R[" + std::string(text, static_cast<std::size_t>(length));
    }
    void addEntryLine(const char* text, long length) override {
        events += "|" + std::string(text, static_cast<std::size_t>(length));
    }
    void endEntry() override { events += "]\n"; }

    void addBlock(std::unique_ptr<Block> block, long line) override {
        const velorin::List* list = dynamic_cast<const velorin::List*>(block.get());
        if (list != nullptr) {
            EXPECT_EQ(0, list->getItems().size());
        }
        CollectingSink::addBlock(std::move(block), line);
    }
    bool keepsLinesOf(int type) const override {
        return type != Block::LIST && type != Block::ORDERED_LIST && type != Block::MARGIN_NOTE &&
               type != Block::REFERENCE;
    }
};

// The same events in the same order, the entries as their lent texts.
TEST(BlockParserEvents, ASinkThatKeepsNoLinesOfABlockGetsTheSameEvents) {
    for (const EventCase& c : EVENT_CASES) {
        SCOPED_TRACE(c.name);
        velorin::RunState::reset();
        const std::string expected = c.events;
        MemoryEndPoint source(c.document);
        InputStream input(source);
        LineParser lines(input);
        LineDroppingSink sink;
        BlockParser(lines, String("article"), sink, nullptr).run();
        EXPECT_EQ(expected, sink.events);
    }
    velorin::RunState::reset();
}

// A sink that takes no headings: the parser makes none, and the shallowest
// depth is noted all the same; a heading still ends the paragraph before it.
class HeadinglessSink : public CollectingSink {
public:
    bool takesHeadings() const override { return false; }
};

TEST(BlockParserEvents, ASinkThatTakesNoHeadingsGetsTheirDepthNotedOnly) {
    velorin::RunState::reset();
    MemoryEndPoint source("a\n...deep\n..H\nb\n");
    EXPECT_EQ("P(\n  1 a\n)\nP(\n  4 b\n)\n", eventsOf<HeadinglessSink>(source, nullptr));
    EXPECT_EQ(2, velorin::Heading::min);
    velorin::RunState::reset();
}

// A sink that takes each verbatim block as it is read: "V<mode>@<line>",
// each run of its lines in brackets, ")" its end.
class RunTakingSink : public CollectingSink {
public:
    bool takesPreformattedText() const override { return true; }
    void startPreformatted(const velorin::Preformatted& block, long line) override {
        events += "V" + std::to_string(block.getMode()) + "@" + std::to_string(line);
    }
    void addPreformattedText(const char* lines, long length) override {
        events += "[" + std::string(lines, static_cast<std::size_t>(length)) + "]";
    }
    void endPreformatted() override { events += ")\n"; }
};

// The events of document through a RunTakingSink, its lines lent from the
// whole input in place or read by a line parser.
std::string runEventsOf(const std::string& document, bool inPlace) {
    MemoryEndPoint source(document);
    InputStream input(source);
    RunTakingSink sink;
    if (inPlace) {
        const WholeInput whole(input);
        LineSource lines(whole);
        BlockParser(lines, String("article"), sink, nullptr).run();
    } else {
        LineParser lines(input);
        BlockParser(lines, String("article"), sink, nullptr).run();
    }
    return sink.events;
}

struct RunCase {
    const char* name;
    std::string document;
    // Lent in place, and read by a line parser.
    const char* inPlace;
    const char* parsed;
};

const RunCase RUN_CASES[] = {
    {"lines ended by line feeds", "a\n~\nx <y>\n\n z\n~ end\nb\n",
     "P(\n  1 a\n)\nV0@2[x <y>\n\n z])\nP(\n  7 b\n)\n",
     "P(\n  1 a\n)\nV0@2[x <y>][][ z])\nP(\n  7 b\n)\n"},
    {"an empty block", "~html\n~\n", "V1@1)\n", "V1@1)\n"},
    {"lines ended otherwise", "~latex\r\nx\r\ny\rz\n~\n", "V2@1[x][y][z])\n", "V2@1[x][y][z])\n"},
    {"a zero byte ends the text of its line", std::string("~\na\0b\nc\nd\n~", 12),
     "V0@1[a][c\nd])\n", "V0@1[a][c][d])\n"},
    {"a block left open ends with the input", "~\nx\ny", "V0@1[x][y])\n", "V0@1[x][y])\n"},
    {"a block after a block", "~\nx\n~\n~\ny\n~\n", "V0@1[x])\nV0@4[y])\n", "V0@1[x])\nV0@4[y])\n"},
};

// The lines that follow each other where the input holds them come as one
// run; the blocks and every other event come as to any sink.
TEST(BlockParserEvents, ASinkThatTakesVerbatimBlocksAsReadGetsRunsOfTheirLines) {
    for (const RunCase& c : RUN_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.inPlace, runEventsOf(c.document, true));
        EXPECT_EQ(c.parsed, runEventsOf(c.document, false));
    }
}

// A long block across the blocks of the whole input: its runs joined by
// line feeds are its lines, and only a few runs.
TEST(BlockParserEvents, AVerbatimBlockAcrossTheInputsBlocksComesInFewRuns) {
    std::string lines;
    for (int line = 0; line < 40000; ++line) {
        lines += (line == 0 ? "" : "\n") + std::string(line % 7, 'a' + line % 26);
    }
    const std::string events = runEventsOf("~\n" + lines + "\n~\n", true);
    std::string joined;
    long runs = 0;
    for (std::size_t at = events.find('['); at != std::string::npos;
         at = events.find('[', at + 1)) {
        const std::size_t end = events.find(']', at);
        joined += (runs++ == 0 ? "" : "\n") + events.substr(at + 1, end - at - 1);
        at = end;
    }
    EXPECT_EQ(lines, joined);
    EXPECT_LE(runs, 6);
}

// A list item's text with its line feeds shown as '|'.
std::string itemText(const velorin::ListItem& item) {
    std::string text(item.getChars(), static_cast<std::size_t>(item.getLength()));
    for (char& c : text) {
        c = c == '\n' ? '|' : c;
    }
    return text;
}

// A sink that takes each list an item at a time: "L<type>@<line>", each
// item as " <line>:<text>", ")" its end. With whole, it takes lists whole
// and notes them the same way, their items without lines.
class ItemTakingSink : public CollectingSink {
public:
    explicit ItemTakingSink(bool whole = false) : whole(whole) {}
    bool takesListItems() const override { return !whole; }
    void startList(const velorin::List& list, long line) override {
        EXPECT_LE(list.getItems().size(), 1);
        events += "L" + std::to_string(list.getType()) + "@" + std::to_string(line);
    }
    void addListItem(const velorin::ListItem& item, long line) override {
        events += " " + std::to_string(line) + ":" + itemText(item);
    }
    void endList() override { events += ")\n"; }
    void addBlock(std::unique_ptr<Block> block, long line) override {
        const velorin::List* list = dynamic_cast<const velorin::List*>(block.get());
        if (list == nullptr) {
            CollectingSink::addBlock(std::move(block), line);
            return;
        }
        events += "L" + std::to_string(list->getType()) + "@" + std::to_string(line);
        for (long rank = 0; rank < list->getItems().size(); ++rank) {
            events += " ?:" + itemText(*list->getItems().get(rank));
        }
        events += ")\n";
    }

    const bool whole;
};

std::string itemEventsOf(const std::string& document, bool whole) {
    MemoryEndPoint source(document);
    InputStream input(source);
    const WholeInput held(input);
    LineSource lines(held);
    ItemTakingSink sink(whole);
    BlockParser(lines, String("article"), sink, nullptr).run();
    return sink.events;
}

// Each item comes once complete, with its first line, and the items are
// those of the whole list; whatever ends a list ends it so.
TEST(BlockParserEvents, ASinkThatTakesListsAnItemAtATimeGetsEachItemOnceComplete) {
    const struct {
        const char* name;
        const char* document;
        const char* events;
    } cases[] = {
        {"continuation lines and a tab", "o a\nmore\no b\n\tc\n\nx",
         "L3@1 1:a|more 3:b|\tc)\nP(\n  6 x\n)\n"},
        {"a list of each kind", "o a\n1) b\n# c\nd", "L3@1 1:a)\nL5@2 2:b 3:c|d)\n"},
        {"a list ends with the input", "o a\no b", "L3@1 1:a 2:b)\n"},
        {"a heading ends a list", "o a\n.H\no b", "L3@1 1:a)\nB1@2\nL3@3 3:b)\n"},
        {"an entry ends a list", "1) a\n[k] e", "L5@1 1:a)\nR[[k] e]\n"},
        {"a lone bullet", "o\no  x", "L3@1 1: 2:x)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string byItems = itemEventsOf(c.document, false);
        EXPECT_EQ(c.events, byItems);
        std::string withoutLines = byItems;
        for (std::size_t at = withoutLines.find(' '); at != std::string::npos;
             at = withoutLines.find(' ', at + 1)) {
            const std::size_t colon = withoutLines.find(':', at);
            if (colon != std::string::npos &&
                withoutLines.find_first_not_of("0123456789", at + 1) == colon) {
                withoutLines.replace(at + 1, colon - at - 1, "?");
            }
        }
        EXPECT_EQ(withoutLines, itemEventsOf(c.document, true)) << "not the whole list's items";
    }
}

// Known once the block is complete: a raw LaTeX block that names a
// bibliography of its own, however its lines come to the sink.
TEST(BlockParserEvents, ARawLatexBlockThatLoadsABibliographySetsItForTheRun) {
    const struct {
        const char* document;
        bool loads;
    } cases[] = {{"~latex\nx\n\\bibliography{r}\n~\n", true},
                 {"~latex\n\\addbibresource{r}", true},
                 {"~\n\\bibliography{r}\n~\n", false},
                 {"~latex\n\\bibliography\n{r}\n~\n", false}};
    for (const auto& c : cases) {
        for (const bool inPlace : {true, false}) {
            velorin::RunState::reset();
            runEventsOf(c.document, inPlace);
            EXPECT_EQ(c.loads, velorin::Reference::externalBibliography) << c.document;
            velorin::RunState::reset();
            eventsOf(c.document);
            EXPECT_EQ(c.loads, velorin::Reference::externalBibliography) << c.document;
        }
    }
    velorin::RunState::reset();
    FailingEndPoint failing("~latex\n\\bibliography{r}\nmore");
    EXPECT_EQ("failed\n", eventsOf(failing, nullptr));
    EXPECT_FALSE(velorin::Reference::externalBibliography);
    velorin::RunState::reset();
}

TEST(BlockParserEvents, OnlyAReportedReadingTracesTheBibliographyRuns) {
    const velorin::ParseReport traceOnly;
    for (const velorin::ParseReport* report :
         {&traceOnly, static_cast<const velorin::ParseReport*>(nullptr)}) {
        MemoryEndPoint source("[a] x\n\n[b] y\n[]c\n");
        testing::internal::CaptureStderr();
        eventsOf(source, report);
        EXPECT_EQ(report != nullptr ? "Page::parseReference\nPage::parseReference\n" : "",
                  testing::internal::GetCapturedStderr());
    }
}

// The blocks before the failure were handed over; the paragraph open at it
// was started and never ended, the entry open at it never handed over.
TEST(BlockParserEvents, AFailedReadEndsTheEventsWhereItHappens) {
    FailingEndPoint inParagraph("a\n\nb\nc");
    EXPECT_EQ("P(\n  1 a\n)\nP(\n  3 b\nfailed\n", eventsOf(inParagraph, nullptr));
    FailingEndPoint inEntry("a\n\n[k] x\n y");
    EXPECT_EQ("P(\n  1 a\n)\nfailed\n", eventsOf(inEntry, nullptr));
    FailingEndPoint inLentEntry("a\n\n[k] x\n y");
    EXPECT_EQ("P(\n  1 a\n)\nR[[k] xfailed\n", eventsOf<LineDroppingSink>(inLentEntry, nullptr));
}

} // namespace
