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
// whole document. Printing a page again writes the same text again.
//
// The HTML page is an HTML5 document: a doctype, a UTF-8 character set and,
// when the first title line of level 1 has a text, a title element with that
// text (without the spaces and tabs at its ends, '&', '<' and '>' escaped).
// The LaTeX preamble calls \makeglossaries only when one of the extra
// packages, without the spaces at its ends, is glossaries (which defines it).
//
// Ownership: the page owns its blocks and deletes them with itself; add()
// takes ownership of the block it is given. The page copies the texts given
// to its constructor. getBlocks() and getStyleSheet() are borrowed.
// parseReference() returns a new Reference: the caller deletes it.
// Streams, writers, sinks, contents and the line parser are borrowed, never
// closed.
// Throws: parse() and parseStyleSheet() let a read failure of the stream
// (corvane::io::exceptions::IOException*) through. The blocks parse() had
// closed before the failure stay in the page; the block still open is
// dropped. parseStyleSheet() keeps the previous stylesheet when it fails.
// Pages are neither copyable nor assignable.
#ifndef VELORIN_PAGE_H
#define VELORIN_PAGE_H

#include <memory>
#include <string>

#include <velorin/HtmlText.h>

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
class BlockSink;
class Line;
class Reference;

// What a page prints between its frame's head and foot in place of its own
// blocks: a converter that prints each block as soon as it is parsed writes
// them from here (Conversion).
class PageContent {
public:
    virtual ~PageContent();
    virtual void print(corvane::io::PrintWriter& writer) = 0;
};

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
    // The same parse, by the same rules and with the page's document class,
    // with every block and entry handed to sink instead of to the page,
    // which stays as it is.
    void parse(corvane::io::InputStream& input, BlockSink& sink) const;
    // Appends block, taking ownership; an empty Paragraph is deleted instead.
    void add(Block* block);
    // Keeps the text of the document's first level-1 title for the page's
    // title element; add() does it for every block it keeps. A caller that
    // prints blocks without adding them shows each of them here first.
    void noteTitle(const Block& block);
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
    // How the HTML renderers write this page's document text.
    HtmlText getHtmlText() const { return HtmlText(safe); }

    // The HTML page, through a plain PrintWriter over the system stream
    // (a FILE*), which stays open.
    virtual void print(void* stream) const;
    // The HTML page (or only its content division in content-only mode).
    virtual void print(corvane::io::PrintWriter& writer) const;
    // The LaTeX document, preamble included.
    virtual void printTex(corvane::io::PrintWriter& writer) const;
    // The HTML page frame and the LaTeX preamble of print(writer) and
    // printTex(writer), with what content writes in place of the blocks.
    void print(corvane::io::PrintWriter& writer, PageContent& content) const;
    void printTex(corvane::io::PrintWriter& writer, PageContent& content) const;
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

    std::unique_ptr<corvane::base::String> documentClass;
    std::unique_ptr<corvane::base::String> parameters;
    std::unique_ptr<corvane::base::String> packages;
    std::unique_ptr<corvane::base::String> styleSheet;
    std::unique_ptr<corvane::adt::ISequence<Block>> blocks;
    // The text of the page's title element, HTML-escaped: from the first
    // title line of level 1 added, empty when there is none (or its text is).
    std::string pageTitle;
    bool contentOnly;
    bool hasLevelOneTitle;
    bool safe;
};

} // namespace velorin

#endif
