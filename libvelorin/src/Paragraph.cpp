// Paragraph: a run of text lines and its two renderers.
#include <velorin/Paragraph.h>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/PrintWriter.h>
#include <velorin/Line.h>

using corvane::adt::IIterator;
using corvane::adt::std::Sequence;
using corvane::io::PrintWriter;

namespace velorin {

Paragraph::Paragraph() : Block(Block::PARAGRAPH), lines(new Sequence<Line>()) {}

Paragraph::~Paragraph() { delete lines; }

void Paragraph::add(Line* line) { lines->addLast(line); }

bool Paragraph::isEmpty() const { return lines->isEmpty(); }

void Paragraph::print(PrintWriter& writer) const {
    writer.print("<p class='paragraph'>\n");
    const IIterator<Line>* each = lines->elements();
    while (each->hasNext()) {
        each->next()->print(writer);
    }
    delete each;
    writer.print("</p>\n");
}

void Paragraph::printTex(PrintWriter& writer) const {
    writer.print("\n");
    const IIterator<Line>* each = lines->elements();
    while (each->hasNext()) {
        each->next()->printTex(writer);
    }
    delete each;
    writer.print("\n");
}

} // namespace velorin
