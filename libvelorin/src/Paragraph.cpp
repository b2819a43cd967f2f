// Paragraph: a run of text lines and its two renderers.
#include <velorin/Paragraph.h>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/PrintWriter.h>
#include <velorin/Line.h>

using corvane::adt::std::Sequence;
using corvane::io::PrintWriter;

namespace velorin {

Paragraph::Paragraph() : Block(Block::PARAGRAPH), lines(nullptr) {}

Paragraph::~Paragraph() { delete lines; }

void Paragraph::add(Line* line) {
    if (lines == nullptr) {
        lines = new Sequence<Line>();
    }
    lines->addLast(line);
}

long Paragraph::lineCount() const { return lines == nullptr ? 0 : lines->size(); }

bool Paragraph::isEmpty() const { return lines == nullptr || lines->isEmpty(); }

void Paragraph::print(PrintWriter& writer, const HtmlText& html) const {
    writer.print("<p class='paragraph'>\n");
    const long count = lineCount();
    for (long rank = 0; rank < count; ++rank) {
        lines->get(rank)->print(writer, html);
    }
    writer.print("</p>\n");
}

void Paragraph::printTex(PrintWriter& writer) const {
    writer.print("\n");
    const long count = lineCount();
    for (long rank = 0; rank < count; ++rank) {
        lines->get(rank)->printTex(writer);
    }
    writer.print("\n");
}

} // namespace velorin
