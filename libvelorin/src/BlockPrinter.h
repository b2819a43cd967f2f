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
// through one, so both write the same bytes. Given the input's name and the
// warnings (setSource), the printer also warns of every bracket group of a
// line that names no entry of the document (Warnings::noEntry), at the
// group's source line, when the document has entries.
//
// Ownership: the writer and the blocks are borrowed for each call.
// Throws: what the writer throws.
#ifndef VELORIN_SRC_BLOCKPRINTER_H
#define VELORIN_SRC_BLOCKPRINTER_H

#include <string>

#include <velorin/HtmlText.h>

namespace corvane {
namespace io {
class PrintWriter;
} // namespace io
} // namespace corvane

namespace velorin {

class Block;
class CitationNotes;
class Line;
class List;
class ListItem;
struct LineText;
class Preformatted;
class Warnings;

class BlockPrinter {
public:
    BlockPrinter(corvane::io::PrintWriter& writer, bool tex, const HtmlText& html);
    BlockPrinter(const BlockPrinter&) = delete;
    BlockPrinter& operator=(const BlockPrinter&) = delete;

    // The blocks printed from now on come from the input named file, which
    // warnings tells of; null for an input without a name (no warnings).
    // Borrows both.
    void setSource(const std::string* file, const Warnings* warnings);

    // A whole block, paragraphs included; line: where it starts in its
    // input (0: not known).
    void print(const Block& block, long line = 0);
    // A paragraph a line at a time: its start, each line (number: its line
    // in the input), its end.
    void startParagraph();
    void printParagraphLine(const Line& line, long number = 0);
    // The same for a line's text as the parser lends it.
    void printParagraphLine(const LineText& line, long number = 0);
    void endParagraph();
    // A bibliography entry that no Reference was made of: its key, its text
    // (as a Reference of its lines would hold them) and its ordinal.
    void printEntry(const std::string& key, const std::string& text, int ordinal);
    // A list or numbered list an item at a time: its start, each item
    // (line: the item's first line), its end.
    void startList(const List& list);
    void printListItem(const ListItem& item, long line);
    void endList();
    // A verbatim or raw block a run of its lines at a time: its start, each
    // run of lines (Preformatted::printLines), its end.
    void startPreformatted(const Preformatted& block);
    void printPreformattedLines(const Preformatted& block, const char* lines, long length);
    void endPreformatted(const Preformatted& block);
    // After the document's last block.
    void finish();

private:
    // What a block of this kind needs printed before it; paragraph for a
    // paragraph, else block.
    void before(const Block* block);
    // The block alone, in the page's format, telling notes (or not, when null).
    void printBlock(const Block& block, CitationNotes* notes);
    // The same for a block that is an entry or not, and an author line or not.
    void beforeBlock(bool entry, bool author);
    void after(const Block* block);
    // The notes for a block that starts at line, or null for none.
    class SourceNotes;
    bool tellsNotes(long line) const;

    corvane::io::PrintWriter& writer;
    const bool tex;
    const HtmlText html;
    // The list being printed an item at a time (startList), lent.
    const List* openList = nullptr;
    // The block printed last was a title line (LaTeX).
    bool afterTitle = false;
    // The brace depth of the paragraph being printed a line at a time.
    int braceDepth = 0;
    const std::string* file = nullptr;
    const Warnings* warnings = nullptr;
};

} // namespace velorin

#endif
