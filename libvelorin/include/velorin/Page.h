// Page: the root of a Velorin document: its settings, its blocks, its frame.
//
// A page holds the LaTeX settings of the run, the stylesheet text, the
// content-only and safe flags and the document's blocks in document order. parse()
// reads one input, line by line, and appends the blocks it finds; it is
// called once per input file, on the same page, so the document is the
// concatenation of all inputs (each input starts outside any comment,
// quotation or open block). The rules of the markup's lines are the block
// parser's (BlockParser); the page is one of its sinks. Inline markup stays in the line text until
// the blocks are printed. print() writes the whole document as one HTML page, printTex() as one
// LaTeX document; everything is parsed before anything is printed, so citations may point forward
// and heading classes depend on the whole document. Printing a page again writes the same text
// again.
//
// The HTML page is an HTML5 document: a doctype, the html element with the
// page's language tag (setLanguage; "en" unless set) in its lang attribute, a
// UTF-8 character set and, when the first title line of level 1 has a text, a
// title element with that text (without the spaces and tabs at its ends, '&',
// '<' and '>' escaped). The content division stands in the body's main
// element, the page's one main landmark; in content-only mode the division is
// all there is.
// The LaTeX preamble compiles with pdflatex, lualatex and xelatex: after the
// fixed packages it loads iftex and chooses by engine (the T1 font encoding
// for pdfTeX; fontspec for LuaTeX and XeTeX, with the installed Noto fonts as
// fallbacks for every script under LuaTeX), then babel for the page's
// language when it was set and babel knows it, then the extra packages. It
// calls \makeglossaries only when one of the extra packages, without the
// spaces at its ends, is glossaries (which defines it).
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
class OutputStream;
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

    // Parses the whole input (BlockParser) and appends its blocks. Writes
    // "Page::parseReference\n" to standard error at every bibliography run.
    void parse(corvane::io::InputStream& input);
    // Appends block, taking ownership; an empty Paragraph is deleted instead.
    void add(Block* block);
    // Keeps the text of the document's first level-1 title for the page's
    // title element; add() does it for every block it keeps. A caller that
    // prints blocks without adding them shows each of them here first.
    void noteTitle(const Block& block);
    // A new Reference read from the entry's first line; the caller deletes it.
    // Reads nothing from parser.
    Reference* parseReference(const Line& line, corvane::io::LineParser& parser);
    // A new Reference of a whole entry (its lines in order, as the parser
    // hands them over): read from the first line by parseReference, each
    // further line appended. The caller deletes it.
    Reference* parseReference(const corvane::adt::ISequence<Line>& entry,
                              corvane::io::LineParser& parser);
    // Replaces the stylesheet by the stream's lines, joined with nothing
    // between them.
    void parseStyleSheet(corvane::io::InputStream& input);
    // For documents from sources that are not trusted: the HTML then has
    // '&', '<' and '>' of all document text written as entities and leaves
    // raw HTML blocks out (HtmlText). Off by default; LaTeX is not affected.
    void setSafe(bool safe);
    // The document's language as a BCP 47 tag ("en", "de-CH"), copied; the
    // page writes it as given. The caller checks that it is a tag. Setting it
    // also asks babel for the language in the LaTeX preamble when its first
    // subtag is en, fr, de, es, it, pt, nl, pl, cs or sv, in any case; a page
    // whose language was never set loads no babel, and its HTML says "en".
    void setLanguage(const corvane::base::String& tag);
    // How the HTML renderers write this page's document text.
    HtmlText getHtmlText() const { return HtmlText(safe); }

    // The writer through which a document of the format is printed: an
    // HTMLWriter for HTML (it writes the accented letters as entities), a
    // UTF8Writer for LaTeX; both write every byte outside UTF-8 as its
    // Windows-1252 character and report it. It borrows output; the caller
    // deletes it.
    static corvane::io::PrintWriter* newWriter(corvane::io::OutputStream& output, bool tex);

    // The HTML page, through a plain PrintWriter over the system stream
    // (a FILE*), which stays open.
    virtual void print(void* stream) const;
    // The HTML page (or only its content division in content-only mode).
    virtual void print(corvane::io::PrintWriter& writer) const;
    // The LaTeX document, preamble included.
    virtual void printTex(corvane::io::PrintWriter& writer) const;
    // What print(writer) and printTex(writer) write before the first block
    // and after the last: the HTML page frame (only the content division in
    // content-only mode), the LaTeX preamble and end. A converter that
    // prints each block as it is parsed writes them around its blocks.
    void printHtmlHead(corvane::io::PrintWriter& writer) const;
    void printHtmlFoot(corvane::io::PrintWriter& writer) const;
    void printTexHead(corvane::io::PrintWriter& writer) const;
    void printTexFoot(corvane::io::PrintWriter& writer) const;

    // Borrowed.
    const corvane::adt::ISequence<Block>& getBlocks() const { return *blocks; }
    const corvane::base::String& getDocumentClass() const { return *documentClass; }
    const corvane::base::String& getStyleSheet() const { return *styleSheet; }

private:
    std::unique_ptr<corvane::base::String> documentClass;
    std::unique_ptr<corvane::base::String> parameters;
    std::unique_ptr<corvane::base::String> packages;
    std::unique_ptr<corvane::base::String> styleSheet;
    std::unique_ptr<corvane::base::String> language;
    std::unique_ptr<corvane::adt::ISequence<Block>> blocks;
    // The text of the page's title element, HTML-escaped: from the first
    // title line of level 1 added, empty when there is none (or its text is).
    std::string pageTitle;
    bool contentOnly;
    bool hasLevelOneTitle;
    bool safe;
    bool languageSet;
};

} // namespace velorin

#endif
