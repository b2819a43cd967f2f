// Preformatted: the lines of a "~" run, kept exactly as written (indentation
// included), each followed by a line end. The opening line selects the mode:
// "~html" a raw HTML block, written unchanged into the HTML output only (and
// left out of a safe page: HtmlText); "~latex" a raw LaTeX block, written
// unchanged into the LaTeX output only; anything else a verbatim block,
// written in both ("<pre>" with '<' and '>' encoded, and '&' too on a safe
// page; the verbatimtab environment).
//
// The block also prints a run of its lines at a time (printStart,
// printLines, printEnd and their LaTeX forms), so that a converter can print
// the lines as it reads them without keeping them: the same bytes as
// print() and printTex() of a block holding those lines.
//
// Ownership: add() takes ownership of the line, keeps a copy of its text and
// deletes it; the texts given to the other calls are borrowed for the call.
// Nothing here throws.
#ifndef VELORIN_PREFORMATTED_H
#define VELORIN_PREFORMATTED_H

#include <memory>

#include <velorin/Block.h>

namespace corvane {
namespace base {
class StringBuffer;
} // namespace base
} // namespace corvane

namespace velorin {

class Preformatted : public Block {
public:
    static constexpr int VERBATIM = 0;
    static constexpr int RAW_HTML = 1;
    static constexpr int RAW_LATEX = 2;

    // From the opening line of the run, which only selects the mode.
    explicit Preformatted(const Line& opening);
    ~Preformatted() override;

    // Appends the line's text and a line end; deletes line.
    void add(Line* line) override;
    // The same for a line given as its text of length bytes (no zero byte
    // among them).
    void add(const char* text, long length);

    void print(corvane::io::PrintWriter& writer, const HtmlText& html) const override;
    void printTex(corvane::io::PrintWriter& writer) const override;

    // What print() writes before the lines, for the lines, and after them;
    // lines: length bytes of one or more lines joined by line feeds, without
    // the line end of the last (which this writes), no zero byte among them.
    void printStart(corvane::io::PrintWriter& writer, const HtmlText& html) const;
    void printLines(corvane::io::PrintWriter& writer, const HtmlText& html, const char* lines,
                    long length) const;
    void printEnd(corvane::io::PrintWriter& writer, const HtmlText& html) const;
    // The same for printTex().
    void printTexStart(corvane::io::PrintWriter& writer) const;
    void printTexLines(corvane::io::PrintWriter& writer, const char* lines, long length) const;
    void printTexEnd(corvane::io::PrintWriter& writer) const;

    int getMode() const { return mode; }
    // A raw LaTeX block that loads a bibliography of its own: its text holds
    // "\bibliography{" or "\addbibresource{".
    bool loadsBibliography() const;
    // Whether the lines (length bytes of this block's lines, as for
    // printLines) make the block load one: loadsBibliography() answers true
    // exactly for a block that holds some lines for which this does.
    bool loadsBibliography(const char* lines, long length) const;

private:
    int mode;
    std::unique_ptr<corvane::base::StringBuffer> buffer;
};

} // namespace velorin

#endif
