// Page: the root of a Velorin document and its block-level parser.
//
// A page holds the LaTeX settings of the run, the stylesheet text, the
// content-only and safe flags and the document's blocks in document order. parse()
// reads one input, line by line, and appends the blocks it finds; it is
// called once per input file, on the same page, so the document is the
// concatenation of all inputs (each input starts outside any comment,
// quotation or open block). Inline markup stays in the line text until the
// blocks are printed. print() writes the whole document as one HTML page,
// printTex() as one LaTeX document; everything is parsed before anything is
// printed, so citations may point forward and heading classes depend on the
// whole document.
//
// Ownership: the page owns its blocks and deletes them with itself; add()
// takes ownership of the block it is given. The page copies the texts given
// to its constructor. getBlocks() and getStyleSheet() are borrowed.
// parseReference() returns a new Reference: the caller deletes it.
// Streams, writers and the line parser are borrowed, never closed.
// Throws: parse() and parseStyleSheet() let a read failure of the stream
// (corvane::io::exceptions::IOException*) through. The blocks parse() had
// closed before the failure stay in the page; the block still open is
// dropped. parseStyleSheet() keeps the previous stylesheet when it fails.
// Pages are neither copyable nor assignable.
#ifndef VELORIN_PAGE_H
#define VELORIN_PAGE_H

namespace corvane {
namespace adt {
template <class T> class ISequence;
} // namespace adt
namespace base {
class String;
} // namespace base
namespace io {
class InputStream;
class LineParser;
class PrintWriter;
} // namespace io
} // namespace corvane

namespace velorin {

class Block;
class Line;
class Reference;

class Page {
public:
    // Copies the document class, its options and the comma-separated extra
    // LaTeX packages; contentOnly prints HTML without the page frame.
    Page(const corvane::base::String& documentClass, const corvane::base::String& parameters,
         const corvane::base::String& packages, bool contentOnly);
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    virtual ~Page();

    // Parses the whole input and appends its blocks. Writes
    // "Page::parseReference\n" to standard error at every bibliography run.
    void parse(corvane::io::InputStream& input);
    // Appends block, taking ownership; an empty Paragraph is deleted instead.
    void add(Block* block);
    // A new Reference read from the entry's first line; the caller deletes it.
    // Reads nothing from parser.
    Reference* parseReference(const Line& line, corvane::io::LineParser& parser);
    // Replaces the stylesheet by the stream's lines, joined with nothing
    // between them.
    void parseStyleSheet(corvane::io::InputStream& input);
    // For documents from sources that are not trusted: the HTML then has
    // '&', '<' and '>' of all document text written as entities and leaves
    // raw HTML blocks out (HtmlText). Off by default; LaTeX is not affected.
    void setSafe(bool safe);

    // The HTML page, through a plain PrintWriter over the system stream
    // (a FILE*), which stays open.
    virtual void print(void* stream) const;
    // The HTML page (or only its content division in content-only mode).
    virtual void print(corvane::io::PrintWriter& writer) const;
    // The LaTeX document, preamble included.
    virtual void printTex(corvane::io::PrintWriter& writer) const;
    // The same bytes as print(writer) and printTex(writer), for a page that is
    // destroyed next: every block but a reference is deleted as soon as it is
    // written, while its memory is still in the cache, instead of in one more
    // walk over the whole document when the page goes. References stay, since
    // a later citation looks them up. Afterwards the page holds only its
    // references, in their order. When writing throws, the exception passes
    // through and the page keeps the references written so far and every
    // block not yet written.
    void printReleasing(corvane::io::PrintWriter& writer);
    void printTexReleasing(corvane::io::PrintWriter& writer);

    // Borrowed.
    const corvane::adt::ISequence<Block>& getBlocks() const { return *blocks; }
    const corvane::base::String& getStyleSheet() const { return *styleSheet; }

private:
    void printHtmlHead(corvane::io::PrintWriter& writer) const;
    void printHtmlFoot(corvane::io::PrintWriter& writer) const;
    void printTexHead(corvane::io::PrintWriter& writer) const;
    void printTexFoot(corvane::io::PrintWriter& writer) const;

    corvane::base::String* documentClass;
    corvane::base::String* parameters;
    corvane::base::String* packages;
    corvane::base::String* styleSheet;
    corvane::adt::ISequence<Block>* blocks;
    bool contentOnly;
    bool safe;
};

} // namespace velorin

#endif
