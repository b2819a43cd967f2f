// Preformatted: the lines of a "~" run, kept exactly as written (indentation
// included), each followed by a line end. The opening line selects the mode:
// "~html" a raw HTML block, written unchanged into the HTML output only (and
// left out of a safe page: HtmlText); "~latex" a raw LaTeX block, written
// unchanged into the LaTeX output only; anything else a verbatim block,
// written in both ("<pre>" with '<' and '>' encoded, and '&' too on a safe
// page; the verbatimtab environment).
//
// Ownership: add() takes ownership of the line, keeps a copy of its text and
// deletes it. Nothing here throws.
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

    void print(corvane::io::PrintWriter& writer, const HtmlText& html) const override;
    void printTex(corvane::io::PrintWriter& writer) const override;

    int getMode() const { return mode; }
    // A raw LaTeX block that loads a bibliography of its own: its text holds
    // "\bibliography{" or "\addbibresource{".
    bool loadsBibliography() const;

private:
    int mode;
    std::unique_ptr<corvane::base::StringBuffer> buffer;
};

} // namespace velorin

#endif
