// Preformatted: verbatim and raw blocks and their two renderers.
#include <velorin/Preformatted.h>

#include <cstring>

#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <corvane/StringTokenizer.h>
#include <velorin/Line.h>

using corvane::base::String;
using corvane::base::StringBuffer;
using corvane::base::StringTokenizer;
using corvane::io::PrintWriter;

namespace velorin {

namespace {

// The mode named by the word right after the opening '~' ("~html",
// "~latex"), verbatim for anything else.
int modeOf(const String& opening) {
    StringTokenizer pieces(opening);
    pieces.setDelimiter('~');
    if (pieces.hasMoreTokens()) {
        delete pieces.nextToken();
    }
    if (!pieces.hasMoreTokens()) {
        return Preformatted::VERBATIM;
    }
    const std::unique_ptr<String> word(pieces.nextToken());
    return word->contentEquals(String("html"))    ? Preformatted::RAW_HTML
           : word->contentEquals(String("latex")) ? Preformatted::RAW_LATEX
                                                  : Preformatted::VERBATIM;
}

} // namespace

Preformatted::Preformatted(const Line& opening)
    : Block(Block::PREFORMATTED), mode(modeOf(*opening.getText())), buffer(new StringBuffer()) {}

Preformatted::~Preformatted() = default;

void Preformatted::add(Line* line) {
    const std::unique_ptr<Line> owned(line);
    buffer->append(*line->getText());
    buffer->append('\n');
}

// A verbatim block always has its angle brackets encoded; a safe page also
// encodes its ampersands, and leaves raw HTML out.
void Preformatted::print(PrintWriter& writer, const HtmlText& html) const {
    if (mode == VERBATIM) {
        writer.print("<pre>\n");
        if (html.isSafe()) {
            html.print(writer, buffer->getChars());
        } else {
            const std::unique_ptr<String> encoded(String::htmlEncode(*buffer->getContent()));
            writer.print(*encoded);
        }
        writer.print("</pre>\n");
    } else if (mode == RAW_HTML && !html.isSafe()) {
        writer.print(buffer->getChars());
    }
}

bool Preformatted::loadsBibliography() const {
    const char* text = buffer->getChars();
    return mode == RAW_LATEX && (std::strstr(text, "\\bibliography{") != nullptr ||
                                 std::strstr(text, "\\addbibresource{") != nullptr);
}

void Preformatted::printTex(PrintWriter& writer) const {
    if (mode == VERBATIM) {
        writer.print("\\begin{verbatimtab}\n");
        writer.printf("%s\n", buffer->getChars());
        writer.print("\\end{verbatimtab}\n");
    } else if (mode == RAW_LATEX) {
        writer.printf("%s\n", buffer->getChars());
    }
}

} // namespace velorin
