// MarginNote: the text of a margin note and its two renderers.
#include <velorin/MarginNote.h>

#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <velorin/Line.h>

#include "TexText.h"

using corvane::base::StringBuffer;
using corvane::io::PrintWriter;

namespace velorin {

// Gathers the note's lines in one buffer, which print passes through HtmlText and printTex escapes
// for LaTeX.
MarginNote::MarginNote() : Block(Block::MARGIN_NOTE), buffer(new StringBuffer()) {}

MarginNote::~MarginNote() = default;

void MarginNote::add(Line* line) {
    // The note takes ownership: the line is deleted on return, even if an append throws.
    const std::unique_ptr<Line> owned(line);
    buffer->append(*line->getText());
    // Ends the last line too: adding "a" and then "b" leaves a, newline, b, newline.
    buffer->append('\n');
}

void MarginNote::print(PrintWriter& writer, const HtmlText& html) const {
    writer.print("<p class='marginnote'>\n");
    html.print(writer, buffer->getChars());
    writer.print("\n");
    writer.print("</p>\n");
}

void MarginNote::printTex(PrintWriter& writer) const {
    writer.print("\\marginpar{");
    writer.print(textext::escape(buffer->getChars()).c_str());
    writer.print("}\n");
}

} // namespace velorin
