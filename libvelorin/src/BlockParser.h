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
// Ownership: the line parser, the document class and the sink are borrowed.
// Throws: run() lets a read failure of the line parser's stream through
// (corvane::io::exceptions::IOException*; the catcher deletes it); the block
// open at the failure is dropped, as are the lines of an entry not ended.
#ifndef VELORIN_BLOCKPARSER_H
#define VELORIN_BLOCKPARSER_H

#include <memory>

namespace corvane {
namespace base {
class String;
} // namespace base
namespace io {
class LineParser;
} // namespace io
} // namespace corvane

namespace velorin {

class Block;
class BlockSink;
class Line;

class BlockParser {
public:
    // Whether the parser writes its trace line, "Page::parseReference\n",
    // on standard error at every bibliography run: the first reading of a
    // document does; a second reading of the same text must not repeat it.
    enum class Trace { WRITTEN, SILENT };

    BlockParser(corvane::io::LineParser& lines, const corvane::base::String& documentClass,
                BlockSink& sink, Trace trace);
    BlockParser(const BlockParser&) = delete;
    BlockParser& operator=(const BlockParser&) = delete;
    ~BlockParser();

    // Reads every line of the input and hands its blocks to the sink.
    void run();

private:
    // What receives ordinary lines between the rules.
    enum class Open { PARAGRAPH, LIST, ORDERED_LIST };

    std::unique_ptr<Line> readLine();
    void classify(std::unique_ptr<Line> line);
    void addToOpen(std::unique_ptr<Line> line);
    void addToList(Open kind, std::unique_ptr<Line> line);
    void closeOpen();
    void closeWith(std::unique_ptr<Block> block);
    void referenceRun(std::unique_ptr<Line> first);
    void collectRun(std::unique_ptr<Block> block, char closing);

    corvane::io::LineParser& lines;
    const corvane::base::String& documentClass;
    BlockSink& sink;
    const Trace trace;
    Open open = Open::PARAGRAPH;
    // The open list, when open is not a paragraph.
    std::unique_ptr<Block> list;
    // The open paragraph has had its first line (and the sink its start).
    bool paragraphStarted = false;
    bool inComment = false;
    bool inBlockquote = false;
};

} // namespace velorin

#endif
