// Heading: depth, class and the two renderers of section headings.
#include <velorin/Heading.h>

#include <corvane.io/PrintWriter.h>
#include <corvane/Math.h>
#include <corvane/String.h>
#include <velorin/Line.h>

#include "TexText.h"

using corvane::base::Math;
using corvane::base::String;
using corvane::io::PrintWriter;

namespace velorin {

int Heading::min = NO_HEADING_YET;

namespace {

// The LaTeX sectioning commands from level 0 on; deeper levels use the last.
// The two deepest end with a backslash so that the text starts on its own line.
const char* const TEX_FORMATS[] = {
    "\\chapter%s{%s}\n",       "\\section%s{%s}\n",     "\\subsection%s{%s}\n",
    "\\subsubsection%s{%s}\n", "\\paragraph%s{%s}\\\n", "\\subparagraph%s{%s}\\\n",
};
const int TEX_LEVELS = sizeof(TEX_FORMATS) / sizeof(TEX_FORMATS[0]);

} // namespace

Heading::Heading(const Line& line, const String& documentClass)
    : Block(Block::HEADING), text(nullptr), depth(line.startsWithDots()),
      starred(line.getText()->getChars()[0] == LineRule::HEADING_TOO),
      chapters(documentClass.contentEquals(String("book")) ||
               documentClass.contentEquals(String("report"))) {
    const std::unique_ptr<String> afterDots(
        line.getText()->substring(depth, line.getText()->getLength() - 1));
    text.reset(afterDots->trim());
    min = static_cast<int>(Math::min(min, depth));
}

Heading::~Heading() = default;

void Heading::print(PrintWriter& writer, const HtmlText& html) const {
    const int cls = depth - min + 2;
    if (depth == 6) {
        // HTML has no seventh heading element.
        writer.printf("<p class='h%i' role='heading' aria-level='7'>", cls);
        html.print(writer, text->getChars());
        writer.print("</p>\n");
    } else if (depth < 6) {
        writer.printf("<h%i class='h%i'>", depth + 1, cls);
        html.print(writer, text->getChars());
        writer.printf("</h%i>\n", depth + 1);
    } else {
        writer.printf("<p class='h%i'>", cls);
        html.print(writer, text->getChars());
        writer.print(" ");
    }
}

void Heading::printTex(PrintWriter& writer) const {
    const int level = chapters ? depth - 1 : depth;
    const int row = level < 0 ? 0 : level < TEX_LEVELS ? level : TEX_LEVELS - 1;
    writer.printf(TEX_FORMATS[row], starred ? "*" : "", textext::escape(text->getChars()).c_str());
}

} // namespace velorin
