// Title: the title and author lines and their two renderers.
#include <velorin/Title.h>

#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Line.h>

#include "LineText.h"
#include "TexText.h"

using corvane::base::String;
using corvane::io::PrintWriter;

namespace velorin {

Title::Title(const Line& line) : Title(line.getText()->getChars(), line.getText()->getLength()) {}

Title::Title(const char* chars, long length)
    : Block(Block::TITLE), level(LineText{chars, length}.startsWith(LineRule::TITLE)) {
    // The scan stops at the leading dashes, so a line of dashes only gives an
    // empty text instead of reading before it.
    long end = length;
    while (end > level && chars[end - 1] == LineRule::TITLE) {
        --end;
    }
    text.assign(chars + level, static_cast<std::size_t>(end - level));
}

Title::~Title() = default;

const String& Title::getText() const {
    if (!textString) {
        textString.reset(
            new String(text.data(), static_cast<long>(text.size()), String::NoZeroByte()));
    }
    return *textString;
}

void Title::print(PrintWriter& writer, const HtmlText& html) const {
    writer.print(level == 1 ? "<h1 class='h1'>" : "<p class='subtitle'>");
    html.print(writer, text.c_str());
    writer.print(level == 1 ? "</h1>\n" : "</p>\n");
}

void Title::printTex(PrintWriter& writer) const {
    std::string command(level == 1 ? "\\title{" : "\\author{");
    textext::appendEscaped(command, text.c_str());
    command += level == 1 ? "}\n" : "}\n\\maketitle\n";
    writer.print(command.data(), static_cast<long>(command.size()));
}

} // namespace velorin
