// BlockPrinter: prints a document's blocks, in document order, in one
// format, with the rules that join a block to its neighbours:
// - HTML: the references table holds only references, so it is closed
//   before any other block (Reference::closeTable);
// - LaTeX: a title line always makes the title block: one with no author
//   line after it is followed by "\author{}\n\maketitle\n" (once the next
//   block, or the end, shows that none follows), an author line with no
//   title line before it is preceded by "\title{}\n";
// - LaTeX: the brace depth of a paragraph carries from one of its lines to
//   the next (Line::printTex).
// Page::print and printTex and the conversion's second pass both print
// through one, so both write the same bytes.
//
// Ownership: the writer and the blocks are borrowed for each call.
// Throws: what the writer throws.
#ifndef VELORIN_SRC_BLOCKPRINTER_H
#define VELORIN_SRC_BLOCKPRINTER_H

#include <velorin/HtmlText.h>

namespace corvane {
namespace io {
class PrintWriter;
} // namespace io
} // namespace corvane

namespace velorin {

class Block;
class Line;

class BlockPrinter {
public:
    BlockPrinter(corvane::io::PrintWriter& writer, bool tex, const HtmlText& html);
    BlockPrinter(const BlockPrinter&) = delete;
    BlockPrinter& operator=(const BlockPrinter&) = delete;

    // A whole block, paragraphs included.
    void print(const Block& block);
    // A paragraph a line at a time: its start, each line, its end.
    void startParagraph();
    void printParagraphLine(const Line& line);
    void endParagraph();
    // After the document's last block.
    void finish();

private:
    // What a block of this kind needs printed before it; paragraph for a
    // paragraph, else block.
    void before(const Block* block);
    void after(const Block* block);

    corvane::io::PrintWriter& writer;
    const bool tex;
    const HtmlText html;
    // The block printed last was a title line (LaTeX).
    bool afterTitle = false;
    // The brace depth of the paragraph being printed a line at a time.
    int braceDepth = 0;
};

} // namespace velorin

#endif
