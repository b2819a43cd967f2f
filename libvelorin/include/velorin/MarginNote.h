// MarginNote: the lines of an "@" run, printed as a side note: a marginnote
// paragraph in HTML, \marginpar{...} in LaTeX. The text is written as the
// source gave it, each line followed by a line end; in LaTeX the characters
// LaTeX would take for markup (# $ % & _ ^ < > |) are escaped outside braces
// and the author's own commands (\LaTeX, \&) kept.
//
// Ownership: add() takes ownership of the line, keeps a copy of its text and
// deletes it. Nothing here throws.
#ifndef VELORIN_MARGINNOTE_H
#define VELORIN_MARGINNOTE_H

#include <memory>

#include <velorin/Block.h>

namespace corvane {
namespace base {
class StringBuffer;
} // namespace base
} // namespace corvane

namespace velorin {

class MarginNote : public Block {
public:
    MarginNote();
    ~MarginNote() override;

    // Appends the line's text and a line end; deletes line.
    void add(Line* line) override;

    void print(corvane::io::PrintWriter& writer, const HtmlText& html) const override;
    void printTex(corvane::io::PrintWriter& writer) const override;

private:
    std::unique_ptr<corvane::base::StringBuffer> buffer;
};

} // namespace velorin

#endif
