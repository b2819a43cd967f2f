// BlockParser: the block-level parser of the Velorin markup.
//
// Reads one input line by line and classifies each line by its first
// characters (the predicates of Line, the characters of LineRule); the rules
// apply in order and the first that matches decides. Every block it
// completes goes to its sink as an event (BlockSink): the page keeps them,
// the conversion's first pass keeps the references, its second pass prints
// them. Each input starts outside any comment, quotation or open block.
//
// The parser keeps, for the one input: the open container of ordinary lines
// (a paragraph, a list or a numbered list, never absent between lines),
// whether a comment is open and whether a quotation is. A bibliography run,
// a verbatim block and a margin note read on from the same line parser.
//
// The parser reads the lines from a LineSource, which lends each line's
// text in place; a Line (and its String) is made only of a line that a
// block keeps as a Line (an entry, the lines of a margin note, the opening
// line of a verbatim block). A heading or title is made from the lent text.
// A paragraph's lines go to the sink as lent texts
// (BlockSink::addParagraphText), a list's lines to the list as texts
// (List::add), a verbatim block's into the block or, to a sink that takes
// the block as it is read, as runs of the lines that follow each other in
// the input (BlockSink::addPreformattedText).
//
// Ownership: the line source or parser, the document class and the sink are
// borrowed.
// Throws: run() lets a read failure of the line parser's stream through
// (corvane::io::exceptions::IOException*; the catcher deletes it); the block
// open at the failure is dropped, as are the lines of an entry not ended.
#ifndef VELORIN_BLOCKPARSER_H
#define VELORIN_BLOCKPARSER_H

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvane {
namespace base {
class String;
class StringBuffer;
} // namespace base
namespace io {
class LineParser;
} // namespace io
} // namespace corvane

namespace velorin {

class Block;
class BlockSink;
class Line;
class LineSource;
class List;
struct LineText;
class Preformatted;
class Warnings;

// Where each bibliography key of a document was first defined: its file and
// line, across the document's inputs.
// Each file is kept once, and each key with the rank of its file.
struct EntryPlaces {
    std::vector<std::string> files;
    std::unordered_map<std::string, std::pair<std::size_t, long>> firsts;
};

// What the first reading of an input tells on standard error: the trace
// line "Page::parseReference\n" at every bibliography run and, for an input
// with a name, the writer's warnings (Warnings) at their lines. A second
// reading of the same text tells nothing: it is given no report.
class ParseReport {
public:
    // The trace line only.
    ParseReport() = default;
    // The trace line and the warnings of the input named file; places is
    // shared by the inputs of one document. Borrows both.
    ParseReport(const std::string& file, const Warnings& warnings, EntryPlaces& places);

    void traceReferenceRun() const;
    void warn(long line, const std::string& message) const;
    // An entry with key starts at line: warns when an earlier entry has the
    // key (keys that are empty or hold a blank are never compared).
    void noteEntry(const std::string& key, long line) const;

private:
    std::string file;
    const Warnings* warnings = nullptr;
    EntryPlaces* places = nullptr;
    // The rank of file in places.
    std::size_t fileRank = 0;
};

class BlockParser {
public:
    // With a report, the parser writes what it tells; without (null), it
    // writes nothing. Borrows the report.
    BlockParser(corvane::io::LineParser& lines, const corvane::base::String& documentClass,
                BlockSink& sink, const ParseReport* report);
    // The same over the lines of source.
    BlockParser(LineSource& source, const corvane::base::String& documentClass, BlockSink& sink,
                const ParseReport* report);
    BlockParser(const BlockParser&) = delete;
    BlockParser& operator=(const BlockParser&) = delete;
    ~BlockParser();

    // Reads every line of the input and hands its blocks to the sink.
    void run();

private:
    // What receives ordinary lines between the rules.
    enum class Open { PARAGRAPH, LIST, ORDERED_LIST };

    LineText readLine();
    // A new Line of text; the caller deletes it.
    Line* newLine(const LineText& text);
    void classify(const LineText& line);
    void startReferenceRun(const LineText& line);
    void warnOfTextAfterMarker(const LineText& line, const char* marker);
    void warnOfWhatStaysOpen();
    void addToOpen(const LineText& line);
    void addToList(Open kind, const LineText& line);
    void addToOpenList(const LineText& line);
    // Hands the open list's first item, complete, to a sink that takes
    // lists an item at a time.
    void handOnFirstItem();
    void closeOpen();
    void closeWith(std::unique_ptr<Block> block);
    // A heading line: the heading to the sink, or only its depth noted.
    void addHeading(const LineText& line);
    template <typename Start, typename Add, typename End>
    void entryRun(const LineText& first, Start start, Add add, End end);
    void referenceRun(const LineText& first);
    void lentReferenceRun(const LineText& first);
    template <typename Take> LineText readRun(char closing, Take take);
    void collectRun(std::unique_ptr<Block> block, char closing);
    void preformattedRun(std::unique_ptr<Preformatted> block);
    // A line of a verbatim block for a sink that takes it as it is read,
    // joined to run, the lines not yet handed over.
    void streamLine(const LineText& line, LineText& run);
    void handOver(LineText& run);

    // The source made for a line parser, if any.
    std::unique_ptr<LineSource> ownSource;
    LineSource& lines;
    // Collects a kept line's text for its String.
    std::unique_ptr<corvane::base::StringBuffer> kept;
    const corvane::base::String& documentClass;
    BlockSink& sink;
    const ParseReport* const report;
    // The number of the line read last, from 1.
    long lineNumber = 0;
    // The lines where what the input leaves open at its end was opened, with
    // what it is ("quotation", ...), in the order of their lines.
    std::vector<std::pair<long, const char*>> leftOpen;
    long quotationLine = 0;
    long commentLine = 0;
    Open open = Open::PARAGRAPH;
    // The open list, when open is not a paragraph, and its first line.
    std::unique_ptr<List> list;
    long listLine = 0;
    // Whether the sink takes the open list an item at a time
    // (BlockSink::takesListItems), and the first line of its last item.
    bool listByItems = false;
    long itemLine = 0;
    // Whether the sink keeps the lines of the open list and of entries
    // (BlockSink::keepsLinesOf): lines it does not keep make no Line, and
    // entries whose lines it does not keep are told as lent texts.
    bool keepsListLines = true;
    const bool keepsEntryLines;
    // Whether the sink takes headings (BlockSink::takesHeadings).
    const bool takesHeadings;
    // The open paragraph has had its first line (and the sink its start).
    bool paragraphStarted = false;
    bool inComment = false;
    bool inBlockquote = false;
};

} // namespace velorin

#endif
