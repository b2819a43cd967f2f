// Paragraph: a run of text lines and its two renderers.
#include <velorin/Paragraph.h>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/PrintWriter.h>
#include <velorin/Line.h>

using corvane::adt::std::Sequence;
using corvane::io::PrintWriter;

namespace velorin {

// Collects lines in a sequence that the first add creates, and renders them in order as an HTML p
// element or as TeX, each line printing itself. Until that add, lines is null, which lineCount
// answers as 0, so both renderers write just their start and end.
Paragraph::Paragraph() : Block(Block::PARAGRAPH), lines(nullptr) {}

Paragraph::~Paragraph() = default;

void Paragraph::add(Line* line) {
    // Deletes line if creating the sequence throws; release then hands it over.
    std::unique_ptr<Line> owned(line);
    if (lines == nullptr) {
        lines.reset(new Sequence<Line>());
    }
    lines->addLast(owned.release());
}

long Paragraph::lineCount() const {
    return lines == nullptr ? 0 : lines->size();
}

bool Paragraph::isEmpty() const {
    return lines == nullptr || lines->isEmpty();
}

void Paragraph::print(PrintWriter& writer, const HtmlText& html) const {
    printStart(writer);
    const long count = lineCount();
    for (long rank = 0; rank < count; ++rank) {
        lines->get(rank)->print(writer, html);
    }
    printEnd(writer);
}

void Paragraph::printTex(PrintWriter& writer) const {
    printTexStart(writer);
    // A brace group may end on a later line of its paragraph.
    int braceDepth = 0;
    const long count = lineCount();
    for (long rank = 0; rank < count; ++rank) {
        // The depth starts at 0 on each call, so an unclosed group does not reach the next
        // paragraph.
        lines->get(rank)->printTex(writer, braceDepth);
    }
    printTexEnd(writer);
}

void Paragraph::printStart(PrintWriter& writer) {
    writer.print("<p class='paragraph'>\n");
}

void Paragraph::printEnd(PrintWriter& writer) {
    writer.print("</p>\n");
}

void Paragraph::printTexStart(PrintWriter& writer) {
    writer.print("\n");
}

// Followed by the next paragraph's printTexStart, this leaves an empty line, which TeX reads as a
// paragraph break.
void Paragraph::printTexEnd(PrintWriter& writer) {
    writer.print("\n");
}

} // namespace velorin
