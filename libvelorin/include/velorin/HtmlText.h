// HtmlText: how the HTML renderers write the document's own text (lines,
// list items, headings, titles, margin notes, verbatim blocks, reference keys
// and texts, citation titles) into the page.
//
// As written (the default), document text reaches the page as the source
// gave it: tags and entities in it pass through, so the author may write
// HTML. Safe, for documents from sources that are not trusted, every '&',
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

    // Writes the NUL-terminated text, escaped when safe.
    void print(corvane::io::PrintWriter& writer, const char* text) const;

private:
    bool safe;
};

} // namespace velorin

#endif
