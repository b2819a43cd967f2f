// Preformatted: verbatim and raw blocks and their two renderers.
#include <velorin/Preformatted.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <corvane/StringTokenizer.h>
#include <velorin/Line.h>

#include "Scanner.h"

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

// The bytes that a verbatim block writes as entities: '<' and '>', and '&'
// too on a safe page.
template <bool Safe>
using Encoded =
    std::conditional_t<Safe, scanner::ByteStops<'<', '>', '&'>, scanner::ByteStops<'<', '>'>>;

// The first encoded byte from at on, or end: sixteen bytes a step.
template <bool Safe> const char* nextEncoded(const char* at, const char* end) {
    return at + Encoded<Safe>::firstIn(at, static_cast<long>(end - at));
}

// Writes text with its encoded bytes as their entities (HtmlText::entityOf).
// Text without one is written as it is; any other is collected in a buffer
// on the stack and written a few kilobytes at a time.
template <bool Safe> void printEncoded(PrintWriter& writer, const char* text, long length) {
    const char* const end = text + length;
    const char* encoded = nextEncoded<Safe>(text, end);
    if (encoded == end) {
        writer.print(text, length);
        return;
    }
    constexpr long ROOM = 4096;
    char collected[ROOM];
    long used = 0;
    const auto collect = [&](const char* bytes, long count) {
        if (used + count > ROOM) {
            writer.print(collected, used);
            used = 0;
        }
        if (count > ROOM) {
            writer.print(bytes, count);
        } else {
            std::memcpy(collected + used, bytes, static_cast<std::size_t>(count));
            used += count;
        }
    };
    for (const char* run = text;; encoded = nextEncoded<Safe>(run, end)) {
        collect(run, static_cast<long>(encoded - run));
        if (encoded == end) {
            break;
        }
        const char* entity = HtmlText::entityOf(*encoded);
        collect(entity, static_cast<long>(std::strlen(entity)));
        run = encoded + 1;
    }
    if (used > 0) {
        writer.print(collected, used);
    }
}

bool holds(const char* text, long length, const char* part) {
    const char* const end = text + length;
    return std::search(text, end, part, part + std::strlen(part)) != end;
}

} // namespace

Preformatted::Preformatted(const Line& opening)
    : Block(Block::PREFORMATTED), mode(modeOf(*opening.getText())), buffer(new StringBuffer()) {}

Preformatted::~Preformatted() = default;

void Preformatted::add(Line* line) {
    const std::unique_ptr<Line> owned(line);
    const String& text = *line->getText();
    add(text.getChars(), text.getLength());
}

void Preformatted::add(const char* text, long length) {
    buffer->append(text, length);
    buffer->append('\n');
}

// The buffer holds each line followed by its line end: the lines, then the
// last line end, which printLines writes.
void Preformatted::print(PrintWriter& writer, const HtmlText& html) const {
    printStart(writer, html);
    if (buffer->getLength() > 0) {
        printLines(writer, html, buffer->getChars(), buffer->getLength() - 1);
    }
    printEnd(writer, html);
}

void Preformatted::printTex(PrintWriter& writer) const {
    printTexStart(writer);
    if (buffer->getLength() > 0) {
        printTexLines(writer, buffer->getChars(), buffer->getLength() - 1);
    }
    printTexEnd(writer);
}

void Preformatted::printStart(PrintWriter& writer, const HtmlText&) const {
    if (mode == VERBATIM) {
        writer.print("<pre>\n");
    }
}

// A verbatim block always has its angle brackets encoded; a safe page also
// encodes its ampersands, and leaves raw HTML out.
void Preformatted::printLines(PrintWriter& writer, const HtmlText& html, const char* lines,
                              long length) const {
    if (mode == VERBATIM && html.isSafe()) {
        printEncoded<true>(writer, lines, length);
    } else if (mode == VERBATIM) {
        printEncoded<false>(writer, lines, length);
    } else if (mode == RAW_HTML && !html.isSafe()) {
        writer.print(lines, length);
    } else {
        return;
    }
    writer.print("\n", 1);
}

void Preformatted::printEnd(PrintWriter& writer, const HtmlText&) const {
    if (mode == VERBATIM) {
        writer.print("</pre>\n");
    }
}

void Preformatted::printTexStart(PrintWriter& writer) const {
    if (mode == VERBATIM) {
        writer.print("\\begin{verbatimtab}\n");
    }
}

void Preformatted::printTexLines(PrintWriter& writer, const char* lines, long length) const {
    if (mode != RAW_HTML) {
        writer.print(lines, length);
        writer.print("\n", 1);
    }
}

// The text of the block is followed by one more line end.
void Preformatted::printTexEnd(PrintWriter& writer) const {
    if (mode == VERBATIM) {
        writer.print("\n\\end{verbatimtab}\n");
    } else if (mode == RAW_LATEX) {
        writer.print("\n", 1);
    }
}

bool Preformatted::loadsBibliography() const {
    return loadsBibliography(buffer->getChars(), buffer->getLength());
}

bool Preformatted::loadsBibliography(const char* lines, long length) const {
    return mode == RAW_LATEX &&
           (holds(lines, length, "\\bibliography{") || holds(lines, length, "\\addbibresource{"));
}

} // namespace velorin
