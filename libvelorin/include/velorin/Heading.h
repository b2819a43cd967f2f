// Heading: a section heading, written ".text", "..text" and so on: the run of
// '.' and ',' at the start of the line gives the depth, a ',' as the first
// character makes the heading unnumbered ("starred" in LaTeX).
//
// HTML: depth 1 to 6 give the elements h2 to h7; their class follows the
// depth relative to the shallowest heading of the whole run (Heading::min),
// so the shallowest heading always has class h2. Depth 7 and more opens a
// paragraph of that class and leaves it open. LaTeX: \section for depth 1,
// down to \subparagraph; with the classes "book" and "report" depth 1 is a
// \chapter. The HTML has the text as the source gave it; the LaTeX has it
// with the characters LaTeX would take for markup (# $ % & _ ^ < > |)
// escaped outside braces, and the author's own commands (\LaTeX, \&) kept.
//
// Ownership: the heading keeps its own copy of the text. Of the document
// class it keeps only what printing asks of it, whether depth 1 is a chapter,
// decided at construction: a heading costs no copy of the class name, and the
// page's class never changes after its headings are made. Not a container:
// add() aborts (Block). Nothing here throws but std::bad_alloc.
#ifndef VELORIN_HEADING_H
#define VELORIN_HEADING_H

#include <memory>

#include <velorin/Block.h>

namespace corvane {
namespace base {
class String;
} // namespace base
} // namespace corvane

namespace velorin {

class Line;

class Heading : public Block {
public:
    // The value of min before the first heading: deeper than any depth a
    // line gives.
    static constexpr int NO_HEADING_YET = 1000;
    // The smallest depth of any heading constructed in the run;
    // NO_HEADING_YET before the first. Read when headings are printed, after
    // all parsing.
    static int min;
    // Notes in min the depth of the heading the line of length bytes at
    // chars makes, as making the heading does.
    static void noteDepth(const char* chars, long length);

    // From a line that starts with '.' or ','; documentClass is the page's.
    Heading(const Line& line, const corvane::base::String& documentClass);
    // The same from the length bytes at chars (no zero byte among them) of
    // such a line, which need not end with a zero byte: the block parser
    // makes its headings so, from the text it lends, without a Line.
    Heading(const char* chars, long length, const corvane::base::String& documentClass);
    ~Heading() override;

    void print(corvane::io::PrintWriter& writer, const HtmlText& html) const override;
    void printTex(corvane::io::PrintWriter& writer) const override;

    // The text after the dots, trimmed; borrowed. Made on the first call
    // (which may throw std::bad_alloc): printing needs no String of it.
    const corvane::base::String& getText() const;
    int getDepth() const { return depth; }
    bool isStarred() const { return starred; }

private:
    int depth;
    bool starred;
    // The document class is "book" or "report": depth 1 is a \chapter.
    bool chapters;
    // A copy of the length bytes at chars without the whitespace at either
    // end that String::trim drops, and its zero byte: in the heading itself
    // when it is short, as most are, so that a heading costs one allocation.
    class Text {
    public:
        Text(const char* chars, long length);
        const char* getChars() const { return length <= SHORT ? shortChars : longChars.get(); }
        long getLength() const { return length; }

    private:
        static constexpr long SHORT = 47;
        long length;
        std::unique_ptr<char[]> longChars;
        char shortChars[SHORT + 1];
    };

    Text text;
    // getText()'s String of the text, once asked for.
    mutable std::unique_ptr<corvane::base::String> textString;
};

} // namespace velorin

#endif
