// HtmlText: how the HTML renderers write the document's own text (lines,
// list items, headings, titles, margin notes, verbatim blocks, reference keys
// and texts, citation titles) into the page.
//
// As written (the default), document text reaches the page as the source
// gave it where it can be markup: tags and entities in it pass through, so
// the author may write HTML; a '<' that can start no tag (it is not followed
// by an ASCII letter, by '/' and an ASCII letter, or by '!') is written
// "&lt;", and an '&' that starts no character reference ('&' letters or
// digits ';', "&#" digits ';', "&#x" hex digits ';', "&#X" as "&#x") is
// written "&amp;", judged on the source text after the character. Safe, for documents from sources
// that are not trusted, every '&',
// '<' and '>' of document text is written as "&amp;", "&lt;", "&gt;" and raw
// HTML blocks are left out, so nothing in the document can become markup.
// Either way the renderers write their own tags (emphasis, lists, tables,
// citation links) as usual.
//
// A Page makes one for its print and hands it to every block (Block::print).
// Ownership: nothing is kept; text is borrowed for the call. Nothing here
// throws.
#ifndef VELORIN_HTMLTEXT_H
#define VELORIN_HTMLTEXT_H

#include <string>

namespace corvane {
namespace io {
class PrintWriter;
} // namespace io
} // namespace corvane

namespace velorin {

class HtmlText {
public:
    // Document text as written.
    HtmlText() : safe(false) {}
    explicit HtmlText(bool safe) : safe(safe) {}

    bool isSafe() const { return safe; }

    // The entity that safe text writes for c ("&amp;", "&lt;", "&gt;"), or
    // null for a character written as it is.
    static const char* entityOf(char c) {
        return c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
    }

    // The entity that text as written has for the character at at, of a
    // source text that ends before end: "&lt;" or "&amp;" for a '<' or '&'
    // that cannot be markup there, null for any other.
    static const char* writtenEntityAt(const char* at, const char* end);
    // The entity of the character at at in text as this says it is written
    // (safe or as written), or null for a character written as it is.
    const char* entityAt(const char* at, const char* end) const {
        return safe ? entityOf(*at) : writtenEntityAt(at, end);
    }
    // Writes the NUL-terminated text, escaped as safe or as written says.
    void print(corvane::io::PrintWriter& writer, const char* text) const;
    // Appends the same to out.
    void append(std::string& out, const char* text) const;

private:
    template <typename Put> void putPieces(const char* text, Put put) const;

    bool safe;
};

} // namespace velorin

#endif
