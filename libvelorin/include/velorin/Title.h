// Title: the document's title ("-text") or its author ("--text", any number of
// dashes above one). Trailing dashes are dropped; the text between is kept as
// it is, spaces included. A line made only of dashes gives an empty text.
//
// HTML: an h1 for the title, a subtitle paragraph for the author. LaTeX:
// \title{...} for the title, \author{...} followed by \maketitle for the
// author, the text with the characters LaTeX would take for markup
// (# $ % & _ ^ < > |) escaped outside braces and the author's own commands
// (\LaTeX, \&) kept.
//
// Ownership: the title keeps its own copy of the text. Not a container:
// add() aborts (Block). Nothing here throws but std::bad_alloc.
#ifndef VELORIN_TITLE_H
#define VELORIN_TITLE_H

#include <memory>
#include <string>

#include <velorin/Block.h>

namespace corvane {
namespace base {
class String;
} // namespace base
} // namespace corvane

namespace velorin {

class Line;

class Title : public Block {
public:
    // From a line that starts with '-'.
    explicit Title(const Line& line);
    // The same from the length bytes at chars (no zero byte among them) of
    // such a line, which need not end with a zero byte: the block parser
    // makes its titles so, from the text it lends, without a Line.
    Title(const char* chars, long length);
    ~Title() override;

    void print(corvane::io::PrintWriter& writer, const HtmlText& html) const override;
    void printTex(corvane::io::PrintWriter& writer) const override;

    // Borrowed. Made on the first call (which may throw std::bad_alloc):
    // printing needs no String of it.
    const corvane::base::String& getText() const;
    // The number of leading dashes: 1 for the title, more for the author.
    int getLevel() const { return level; }

private:
    std::string text;
    // getText()'s String of the text, once asked for.
    mutable std::unique_ptr<corvane::base::String> textString;
    int level;
};

} // namespace velorin

#endif
