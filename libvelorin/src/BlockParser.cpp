// BlockParser: the line rules, in the order in which they apply.
#include "BlockParser.h"

#include <algorithm>
#include <utility>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/IO.h>
#include <corvane.io/LineParser.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <velorin/BlockSink.h>
#include <velorin/Blockquote.h>
#include <velorin/Heading.h>
#include <velorin/Line.h>
#include <velorin/List.h>
#include <velorin/ListItem.h>
#include <velorin/MarginNote.h>
#include <velorin/OrderedList.h>
#include <velorin/Preformatted.h>
#include <velorin/Reference.h>
#include <velorin/Title.h>
#include <velorin/Warnings.h>

#include "LineSource.h"
#include "LineText.h"

using corvane::adt::std::Sequence;
using corvane::base::String;
using corvane::base::StringBuffer;
using corvane::io::IO;
using corvane::io::LineParser;

namespace velorin {

namespace {

// Whether line holds anything but spaces and tabs after its first character.
bool hasTextAfterMarker(const LineText& line) {
    const char* chars = line.chars;
    const long length = line.length;
    for (long i = 1; i < length; ++i) {
        if (chars[i] != ' ' && chars[i] != '\t') {
            return true;
        }
    }
    return false;
}

bool canBeComparedAsKey(const std::string& key) {
    return !key.empty() && key.find_first_of(" \t") == std::string::npos;
}

} // namespace

ParseReport::ParseReport(const std::string& file, const Warnings& warnings, EntryPlaces& places)
    : file(file), warnings(&warnings), places(&places), fileRank(places.files.size()) {
    places.files.push_back(file);
}

void ParseReport::traceReferenceRun() const {
    IO::err()->print("Page::parseReference\n");
}

void ParseReport::warn(long line, const std::string& message) const {
    if (warnings != nullptr) {
        warnings->warn(file, line, message);
    }
}

void ParseReport::noteEntry(const std::string& key, long line) const {
    if (places == nullptr || !canBeComparedAsKey(key)) {
        return;
    }
    const auto first = places->firsts.emplace(key, std::make_pair(fileRank, line));
    if (!first.second) {
        const std::pair<std::size_t, long>& place = first.first->second;
        warn(line, Warnings::keyDefinedAgain(key, places->files[place.first], place.second));
    }
}

BlockParser::BlockParser(LineParser& lines, const String& documentClass, BlockSink& sink,
                         const ParseReport* report)
    : ownSource(new LineSource(lines)), lines(*ownSource), kept(new StringBuffer()),
      documentClass(documentClass), sink(sink), report(report),
      keepsEntryLines(sink.keepsLinesOf(Block::REFERENCE)), takesHeadings(sink.takesHeadings()) {}

BlockParser::BlockParser(LineSource& source, const String& documentClass, BlockSink& sink,
                         const ParseReport* report)
    : lines(source), kept(new StringBuffer()), documentClass(documentClass), sink(sink),
      report(report), keepsEntryLines(sink.keepsLinesOf(Block::REFERENCE)),
      takesHeadings(sink.takesHeadings()) {}

BlockParser::~BlockParser() = default;

void BlockParser::run() {
    while (!lines.hasFinished()) {
        const LineText line = readLine();
        if (inComment) {
            inComment = line.startsWith(LineRule::COMMENT) == 0;
        } else {
            classify(line);
        }
    }
    closeOpen();
    // A quotation still open ends with its file.
    if (inBlockquote) {
        inBlockquote = false;
        sink.addBlock(std::unique_ptr<Block>(new Blockquote(Blockquote::CLOSE)), lineNumber);
        leftOpen.emplace_back(quotationLine, "quotation");
    }
    if (inComment) {
        leftOpen.emplace_back(commentLine, "comment");
    }
    warnOfWhatStaysOpen();
}

LineText BlockParser::readLine() {
    const LineText line = lines.next();
    ++lineNumber;
    return line;
}

Line* BlockParser::newLine(const LineText& text) {
    kept->truncate(0);
    kept->append(text.chars, text.length);
    std::unique_ptr<String> copy(kept->asString());
    if (kept->getCapacity() > (1 << 16)) {
        kept->clear();
    }
    return new Line(copy.release());
}

void BlockParser::warnOfTextAfterMarker(const LineText& line, const char* marker) {
    if (report != nullptr && hasTextAfterMarker(line)) {
        report->warn(lineNumber, std::string("text after the ") + marker + " marker is ignored");
    }
}

// In the order of their lines, after every other warning of the input.
void BlockParser::warnOfWhatStaysOpen() {
    if (report == nullptr) {
        return;
    }
    std::sort(leftOpen.begin(), leftOpen.end());
    for (const auto& open : leftOpen) {
        report->warn(open.first, std::string(open.second) + " not closed at the end of the file");
    }
}

// Most lines are ordinary text, which no rule matches: their first
// character tells so at once.
void BlockParser::classify(const LineText& line) {
    if (line.startsWithPlainCharacter()) {
        addToOpen(line);
    } else if (line.isWhitespace()) {
        closeOpen();
    } else if (line.startsWithDots() != 0) {
        addHeading(line);
    } else if (line.startsWith(LineRule::REFERENCE) != 0) {
        startReferenceRun(line);
    } else if (line.startsWith(LineRule::TITLE) != 0) {
        closeWith(std::unique_ptr<Block>(new Title(line.chars, line.length)));
    } else if (line.startsWithListCharacter()) {
        addToList(Open::LIST, line);
    } else if (line.startsWithListNumber()) {
        addToList(Open::ORDERED_LIST, line);
    } else if (line.startsWith(LineRule::VERBATIM) != 0) {
        const std::unique_ptr<Line> held(newLine(line));
        std::unique_ptr<Preformatted> preformatted(new Preformatted(*held));
        closeOpen();
        preformattedRun(std::move(preformatted));
    } else if (line.startsWith(LineRule::MARGIN_NOTE) != 0) {
        warnOfTextAfterMarker(line, "margin-note");
        closeOpen();
        collectRun(std::unique_ptr<Block>(new MarginNote()), LineRule::MARGIN_NOTE);
    } else if (line.startsWith(LineRule::COMMENT) != 0) {
        closeOpen();
        inComment = true;
        commentLine = lineNumber;
    } else if (line.startsWith(LineRule::QUOTATION) != 0) {
        warnOfTextAfterMarker(line, "quotation");
        closeWith(std::unique_ptr<Block>(
            new Blockquote(inBlockquote ? Blockquote::CLOSE : Blockquote::OPEN)));
        inBlockquote = !inBlockquote;
        quotationLine = lineNumber;
    } else {
        // A tab starts a new paragraph, but continues an open list's item.
        if (line.startsWithTab() && open == Open::PARAGRAPH) {
            closeOpen();
        }
        addToOpen(line);
    }
}

void BlockParser::addToOpen(const LineText& line) {
    if (open != Open::PARAGRAPH) {
        addToOpenList(line);
        return;
    }
    if (!paragraphStarted) {
        sink.startParagraph();
        paragraphStarted = true;
    }
    sink.addParagraphText(line.chars, line.length, lineNumber);
}

// A list line goes to the open list of its kind, or opens one.
void BlockParser::addToList(Open kind, const LineText& line) {
    if (open != kind) {
        closeOpen();
        list.reset(kind == Open::LIST ? new List() : new OrderedList());
        open = kind;
        listLine = lineNumber;
        itemLine = lineNumber;
        keepsListLines = sink.keepsLinesOf(list->getType());
        listByItems = keepsListLines && sink.takesListItems();
        if (listByItems) {
            sink.startList(*list, listLine);
        }
    }
    addToOpenList(line);
}

// A line that starts an item completes the one before.
void BlockParser::addToOpenList(const LineText& line) {
    if (!keepsListLines) {
        return;
    }
    list->add(line.chars, line.length);
    if (listByItems && list->getItems().size() > 1) {
        handOnFirstItem();
        itemLine = lineNumber;
    }
}

void BlockParser::handOnFirstItem() {
    const std::unique_ptr<ListItem> item(list->takeFirstItem());
    if (item) {
        sink.addListItem(*item, itemLine);
    }
}

// Ends the open container and opens an empty paragraph in its place; an
// empty paragraph ends without an event.
void BlockParser::closeOpen() {
    if (open != Open::PARAGRAPH) {
        open = Open::PARAGRAPH;
        if (listByItems) {
            handOnFirstItem();
            sink.endList();
            list.reset();
        } else {
            sink.addBlock(std::move(list), listLine);
        }
    } else if (paragraphStarted) {
        paragraphStarted = false;
        sink.endParagraph();
    }
}

void BlockParser::closeWith(std::unique_ptr<Block> block) {
    closeOpen();
    sink.addBlock(std::move(block), lineNumber);
}

void BlockParser::addHeading(const LineText& line) {
    closeOpen();
    if (takesHeadings) {
        sink.addHeading(line.chars, line.length, documentClass, lineNumber);
    } else {
        Heading::noteDepth(line.chars, line.length);
    }
}

// The trace line, then what the entry's first line tells, then the run.
void BlockParser::startReferenceRun(const LineText& line) {
    if (report != nullptr) {
        report->traceReferenceRun();
        const std::string key = Reference::keyOf(line.chars, line.length);
        if (open == Open::PARAGRAPH && paragraphStarted) {
            report->warn(lineNumber, Warnings::entryInParagraph(key));
        }
        report->noteEntry(key, lineNumber);
    }
    closeOpen();
    if (keepsEntryLines) {
        referenceRun(line);
    } else {
        lentReferenceRun(line);
    }
}

// Bibliography entries up to the next whitespace line, which ends the run.
// Inside the run only "[]" starts a further entry; every other line
// continues the current one. Hands start each entry's first line, add each
// line that continues it, and end each entry once it is complete.
template <typename Start, typename Add, typename End>
void BlockParser::entryRun(const LineText& first, Start start, Add add, End end) {
    start(first);
    while (!lines.hasFinished()) {
        const LineText line = readLine();
        if (line.isWhitespace()) {
            break;
        }
        if (line.startsWithSquareBrackets()) {
            end();
            start(line);
        } else {
            add(line);
        }
    }
    end();
}

// Each entry to the sink as its Lines.
void BlockParser::referenceRun(const LineText& first) {
    std::unique_ptr<Sequence<Line>> entry;
    const auto add = [this, &entry](const LineText& line) { entry->addLast(newLine(line)); };
    entryRun(
        first,
        [&entry, &add](const LineText& line) {
            entry.reset(new Sequence<Line>());
            add(line);
        },
        add, [this, &entry] { sink.addReference(*entry); });
}

// Each entry to the sink as its lent lines.
void BlockParser::lentReferenceRun(const LineText& first) {
    entryRun(
        first, [this](const LineText& line) { sink.startEntry(line.chars, line.length); },
        [this](const LineText& line) { sink.addEntryLine(line.chars, line.length); },
        [this] { sink.endEntry(); });
}

// Hands take every line up to one that starts with closing, and answers
// that line: a null text when the input ends first, leaving the run open.
// No other rule applies inside a run.
template <typename Take> LineText BlockParser::readRun(char closing, Take take) {
    while (!lines.hasFinished()) {
        const LineText line = readLine();
        if (line.startsWith(closing) != 0) {
            return line;
        }
        take(line);
    }
    return LineText{nullptr, 0};
}

// Every line up to the closing one (dropped) goes to block as it is.
void BlockParser::collectRun(std::unique_ptr<Block> block, char closing) {
    const long opening = lineNumber;
    const bool keeps = sink.keepsLinesOf(block->getType());
    const LineText end = readRun(closing, [this, keeps, &block](const LineText& line) {
        if (keeps) {
            block->add(newLine(line));
        }
    });
    if (end.chars == nullptr) {
        leftOpen.emplace_back(opening, "margin note");
    } else {
        warnOfTextAfterMarker(end, "margin-note");
    }
    sink.addBlock(std::move(block), opening);
}

// Every line up to the closing one (dropped) goes to the block: to a sink
// that takes the block as it is read, in runs of the lines that follow each
// other in the input; to any other, into the block, handed over whole.
void BlockParser::preformattedRun(std::unique_ptr<Preformatted> block) {
    const long opening = lineNumber;
    const bool streams = sink.takesPreformattedText();
    const bool reads = streams || sink.keepsLinesOf(Block::PREFORMATTED);
    const bool mayLoad = reads && block->getMode() == Preformatted::RAW_LATEX;
    bool loads = false;
    if (streams) {
        sink.startPreformatted(*block, opening);
    }
    LineText run{nullptr, 0};
    const LineText end = readRun(LineRule::VERBATIM, [&](const LineText& line) {
        loads = loads || (mayLoad && block->loadsBibliography(line.chars, line.length));
        if (streams) {
            streamLine(line, run);
        } else if (reads) {
            block->add(line.chars, line.length);
        }
    });
    handOver(run);
    if (end.chars == nullptr) {
        leftOpen.emplace_back(opening, "verbatim block");
    }
    // Known before anything is printed, as the citations that depend on it
    // may come before the block.
    if (loads) {
        Reference::externalBibliography = true;
    }
    if (streams) {
        sink.endPreformatted();
    } else {
        sink.addBlock(std::move(block), opening);
    }
}

// A line that follows the run in place joins it; any other line is handed
// over after the run and starts the next one. A run that the next line
// cannot join goes at once: only lines followed by their line feed in place
// stay valid past the next line.
void BlockParser::streamLine(const LineText& line, LineText& run) {
    if (run.chars != nullptr && lines.followsInPlace()) {
        run.length = static_cast<long>(line.chars + line.length - run.chars);
    } else {
        handOver(run);
        run = line;
    }
    if (!lines.followedByFeedInPlace()) {
        handOver(run);
    }
}

void BlockParser::handOver(LineText& run) {
    if (run.chars != nullptr) {
        sink.addPreformattedText(run.chars, run.length);
        run = LineText{nullptr, 0};
    }
}

} // namespace velorin
