// BlockParser: the line rules, in the order in which they apply.
#include "BlockParser.h"

#include <utility>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/IO.h>
#include <corvane.io/LineParser.h>
#include <velorin/BlockSink.h>
#include <velorin/Blockquote.h>
#include <velorin/Heading.h>
#include <velorin/Line.h>
#include <velorin/List.h>
#include <velorin/MarginNote.h>
#include <velorin/OrderedList.h>
#include <velorin/Preformatted.h>
#include <velorin/Title.h>

using corvane::adt::std::Sequence;
using corvane::base::String;
using corvane::io::IO;
using corvane::io::LineParser;

namespace velorin {

BlockParser::BlockParser(LineParser& lines, const String& documentClass, BlockSink& sink,
                         Trace trace)
    : lines(lines), documentClass(documentClass), sink(sink), trace(trace) {}

BlockParser::~BlockParser() = default;

void BlockParser::run() {
    while (!lines.hasFinished()) {
        std::unique_ptr<Line> line = readLine();
        if (inComment) {
            inComment = line->startsWith(LineRule::COMMENT) == 0;
        } else {
            classify(std::move(line));
        }
    }
    closeOpen();
    // A quotation still open ends with its file.
    if (inBlockquote) {
        inBlockquote = false;
        sink.addBlock(std::unique_ptr<Block>(new Blockquote(Blockquote::CLOSE)));
    }
}

std::unique_ptr<Line> BlockParser::readLine() {
    return std::unique_ptr<Line>(new Line(lines.readLine()));
}

// Most lines are ordinary text, which no rule matches: their first
// character tells so at once.
void BlockParser::classify(std::unique_ptr<Line> line) {
    if (line->startsWithPlainCharacter()) {
        addToOpen(std::move(line));
    } else if (line->isWhitespace()) {
        closeOpen();
    } else if (line->startsWithDots() != 0) {
        closeWith(std::unique_ptr<Block>(new Heading(*line, documentClass)));
    } else if (line->startsWith(LineRule::REFERENCE) != 0) {
        if (trace == Trace::WRITTEN) {
            IO::err()->print("Page::parseReference\n");
        }
        closeOpen();
        referenceRun(std::move(line));
    } else if (line->startsWith(LineRule::TITLE) != 0) {
        closeWith(std::unique_ptr<Block>(new Title(*line)));
    } else if (line->startsWithListCharacter()) {
        addToList(Open::LIST, std::move(line));
    } else if (line->startsWithListNumber()) {
        addToList(Open::ORDERED_LIST, std::move(line));
    } else if (line->startsWith(LineRule::VERBATIM) != 0) {
        std::unique_ptr<Block> preformatted(new Preformatted(*line));
        closeOpen();
        collectRun(std::move(preformatted), LineRule::VERBATIM);
    } else if (line->startsWith(LineRule::MARGIN_NOTE) != 0) {
        closeOpen();
        collectRun(std::unique_ptr<Block>(new MarginNote()), LineRule::MARGIN_NOTE);
    } else if (line->startsWith(LineRule::COMMENT) != 0) {
        closeOpen();
        inComment = true;
    } else if (line->startsWith(LineRule::QUOTATION) != 0) {
        closeWith(std::unique_ptr<Block>(
            new Blockquote(inBlockquote ? Blockquote::CLOSE : Blockquote::OPEN)));
        inBlockquote = !inBlockquote;
    } else {
        // A tab starts a new paragraph, but continues an open list's item.
        if (line->startsWithTab() && open == Open::PARAGRAPH) {
            closeOpen();
        }
        addToOpen(std::move(line));
    }
}

void BlockParser::addToOpen(std::unique_ptr<Line> line) {
    if (open != Open::PARAGRAPH) {
        list->add(line.release());
        return;
    }
    if (!paragraphStarted) {
        sink.startParagraph();
        paragraphStarted = true;
    }
    sink.addParagraphLine(std::move(line));
}

// A list line goes to the open list of its kind, or opens one.
void BlockParser::addToList(Open kind, std::unique_ptr<Line> line) {
    if (open != kind) {
        closeOpen();
        list.reset(kind == Open::LIST ? static_cast<Block*>(new List()) : new OrderedList());
        open = kind;
    }
    list->add(line.release());
}

// Ends the open container and opens an empty paragraph in its place; an
// empty paragraph ends without an event.
void BlockParser::closeOpen() {
    if (open != Open::PARAGRAPH) {
        open = Open::PARAGRAPH;
        sink.addBlock(std::move(list));
    } else if (paragraphStarted) {
        paragraphStarted = false;
        sink.endParagraph();
    }
}

void BlockParser::closeWith(std::unique_ptr<Block> block) {
    closeOpen();
    sink.addBlock(std::move(block));
}

// Bibliography entries up to the next whitespace line, which ends the run.
// Inside the run only "[]" starts a further entry; every other line
// continues the current one.
void BlockParser::referenceRun(std::unique_ptr<Line> first) {
    std::unique_ptr<Sequence<Line>> entry(new Sequence<Line>());
    entry->addLast(first.release());
    while (!lines.hasFinished()) {
        std::unique_ptr<Line> line = readLine();
        if (line->isWhitespace()) {
            break;
        }
        if (line->startsWithSquareBrackets()) {
            sink.addReference(*entry);
            entry.reset(new Sequence<Line>());
        }
        entry->addLast(line.release());
    }
    sink.addReference(*entry);
}

// Every line up to one that starts with closing (dropped) goes to block as
// it is; no other rule applies inside the run. A run left open ends with the
// input.
void BlockParser::collectRun(std::unique_ptr<Block> block, char closing) {
    while (!lines.hasFinished()) {
        std::unique_ptr<Line> line = readLine();
        if (line->startsWith(closing) != 0) {
            break;
        }
        block->add(line.release());
    }
    sink.addBlock(std::move(block));
}

} // namespace velorin
