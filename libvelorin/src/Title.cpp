// Title: the title and author lines and their two renderers.
#include <velorin/Title.h>

#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Line.h>

#include "TexText.h"

using corvane::base::String;
using corvane::io::PrintWriter;

namespace velorin {

Title::Title(const Line& line)
    : Block(Block::TITLE), text(nullptr), level(line.startsWith(LineRule::TITLE)) {
    const String& source = *line.getText();
    // The scan stops at the leading dashes, so a line of dashes only gives an
    // empty text (substring of an empty range) instead of reading before it.
    long last = source.getLength() - 1;
    while (last >= level && source.getChars()[last] == LineRule::TITLE) {
        --last;
    }
    text.reset(source.substring(level, last));
}

Title::~Title() = default;

void Title::print(PrintWriter& writer, const HtmlText& html) const {
    writer.print(level == 1 ? "<h1 class='h1'>" : "<p class='subtitle'>");
    html.print(writer, text->getChars());
    writer.print(level == 1 ? "</h1>\n" : "</p>\n");
}

void Title::printTex(PrintWriter& writer) const {
    if (level == 1) {
        writer.printf("\\title{%s}\n", textext::escape(text->getChars()).c_str());
    } else {
        writer.printf("\\author{%s}\n", textext::escape(text->getChars()).c_str());
        writer.print("\\maketitle\n");
    }
}

} // namespace velorin
