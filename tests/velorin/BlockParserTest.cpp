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
#include <corvane/String.h>
#include <velorin/Block.h>
#include <velorin/BlockSink.h>
#include <velorin/Heading.h>
#include <velorin/Line.h>
#include <velorin/List.h>
#include <velorin/RunState.h>

#include "Rendering.h"

using corvane::adt::ISequence;
using corvane::base::String;
using corvane::io::InputStream;
using corvane::io::LineParser;
using corvane::io::exceptions::IOException;
using velorin::Block;
using velorin::BlockParser;
using velorin::Line;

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
