// Paragraph: consecutive text lines, printed through the inline converter of
// Line, one output line per source line.
//
// Ownership: the paragraph owns its lines (add() takes ownership) and deletes
// them with itself. Nothing here throws.
#ifndef VELORIN_PARAGRAPH_H
#define VELORIN_PARAGRAPH_H

#include <memory>

#include <velorin/Block.h>

namespace corvane {
namespace adt {
template <class T> class ISequence;
} // namespace adt
} // namespace corvane

namespace velorin {

class Paragraph : public Block {
public:
    Paragraph();
    ~Paragraph() override;

    // Appends line; takes ownership of it.
    void add(Line* line) override;
    // True while the paragraph holds no line.
    bool isEmpty() const;

    void print(corvane::io::PrintWriter& writer, const HtmlText& html) const override;
    void printTex(corvane::io::PrintWriter& writer) const override;

    // What print() and printTex() write before the first line and after the
    // last: a converter that prints each line as it arrives writes the same
    // paragraph with these.
    static void printStart(corvane::io::PrintWriter& writer);
    static void printEnd(corvane::io::PrintWriter& writer);
    static void printTexStart(corvane::io::PrintWriter& writer);
    static void printTexEnd(corvane::io::PrintWriter& writer);

private:
    long lineCount() const;

    // Made by the first add(): the parser opens a paragraph at every blank
    // line and drops it again when nothing was added.
    std::unique_ptr<corvane::adt::ISequence<Line>> lines;
};

} // namespace velorin

#endif
