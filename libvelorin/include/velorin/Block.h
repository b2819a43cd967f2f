// Block: the base of every element of a Velorin document.
//
// A block knows its kind by a type code (the constants below, fixed for the
// life of the block) and renders itself once per output format: print()
// writes HTML, printTex() writes LaTeX, both through a PrintWriter (an
// HTMLWriter for HTML). The HTML renderer is told how to write the
// document's own text (HtmlText: as written, or escaped for a safe page);
// print(writer) alone writes it as written. Printing never changes a block
// and may be repeated. What a block prints depends on nothing but the block
// and the run-wide state of the model (RunState), with one exception: a
// reference's LaTeX opens the bibliography when no reference has been
// written since the page began its LaTeX print (Reference::printed, which
// Page::printTex sets to 0), so a page printed twice writes the same text
// twice.
//
// Containers (Paragraph, List, OrderedList, Preformatted, MarginNote)
// override add() and take ownership of the line they are given. Every other
// block keeps the default add(), which is a programming error: it writes
// "Adding Line to non-container Block, aborting!\n" to standard error and
// ends the program abnormally.
//
// Ownership: a block is owned by whoever holds it (the Page, once added) and
// is deleted through its virtual destructor. Blocks are not copyable.
// Nothing here throws.
#ifndef VELORIN_BLOCK_H
#define VELORIN_BLOCK_H

#include <corvane/Object.h>
#include <velorin/HtmlText.h>

namespace corvane {
namespace io {
class PrintWriter;
} // namespace io
} // namespace corvane

namespace velorin {

class CitationNotes;
class Line;

class Block : public corvane::Object {
public:
    static constexpr int HEADING = 1;
    static constexpr int LINE = 2;
    static constexpr int LIST = 3;
    static constexpr int LIST_ITEM = 4;
    static constexpr int ORDERED_LIST = 5;
    static constexpr int PARAGRAPH = 6;
    static constexpr int PREFORMATTED = 7;
    static constexpr int REFERENCE = 8;
    static constexpr int TITLE = 9;
    static constexpr int BLOCKQUOTE = 10;
    static constexpr int MARGIN_NOTE = 11;

    explicit Block(int type) : type(type) {}
    Block(const Block&) = delete;
    ~Block() override;

    int getType() const { return type; }

    // Containers take ownership of line; the default aborts (see above).
    virtual void add(Line* line);
    // The block as HTML, its document text as written.
    void print(corvane::io::PrintWriter& writer) const { print(writer, HtmlText()); }
    // The block as HTML, its document text written as html says. A kind
    // that overrides this hides the form above: call it through a Block.
    virtual void print(corvane::io::PrintWriter& writer, const HtmlText& html) const = 0;
    // The block as LaTeX.
    virtual void printTex(corvane::io::PrintWriter& writer) const = 0;
    // The same two, telling notes (null: nobody) of the bracket groups of
    // the block's inline text that cite no entry (Line, List); a block
    // without inline text has nothing to tell and prints as above.
    virtual void print(corvane::io::PrintWriter& writer, const HtmlText& html,
                       CitationNotes* notes) const;
    virtual void printTex(corvane::io::PrintWriter& writer, CitationNotes* notes) const;

private:
    const int type;
};

} // namespace velorin

#endif
