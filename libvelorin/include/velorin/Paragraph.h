// Paragraph: consecutive text lines, printed through the inline converter of
// Line, one output line per source line.
//
// Ownership: the paragraph owns its lines (add() takes ownership) and deletes
// them with itself. Nothing here throws.
#ifndef VELORIN_PARAGRAPH_H
#define VELORIN_PARAGRAPH_H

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

private:
    long lineCount() const;

    // Made by the first add(): the parser opens a paragraph at every blank
    // line and drops it again when nothing was added.
    corvane::adt::ISequence<Line>* lines;
};

} // namespace velorin

#endif
