// Paragraph: a run of text lines and its two renderers.
#include <velorin/Paragraph.h>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/PrintWriter.h>
#include <velorin/Line.h>

using corvane::adt::std::Sequence;
using corvane::io::PrintWriter;

namespace velorin {

Paragraph::Paragraph() : Block(Block::PARAGRAPH), lines(new Sequence<Line>()) {}

Paragraph::~Paragraph() { delete lines; }

void Paragraph::add(Line* line) { lines->addLast(line); }

bool Paragraph::isEmpty() const { return lines->isEmpty(); }

void Paragraph::print(PrintWriter& writer) const {
    writer.print("<p class='paragraph'>\n");
    for (long rank = 0; rank < lines->size(); ++rank) {
        lines->get(rank)->print(writer);
    }
    writer.print("</p>\n");
}

void Paragraph::printTex(PrintWriter& writer) const {
    writer.print("\n");
    for (long rank = 0; rank < lines->size(); ++rank) {
        lines->get(rank)->printTex(writer);
    }
    writer.print("\n");
}

} // namespace velorin
