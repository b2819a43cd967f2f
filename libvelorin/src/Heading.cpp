// Heading: depth, class and the two renderers of section headings.
#include <velorin/Heading.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Line.h>

#include "LineText.h"
#include "TexText.h"

using corvane::base::String;
using corvane::io::PrintWriter;

namespace velorin {

int Heading::min = NO_HEADING_YET;

namespace {

// The LaTeX sectioning commands from level 0 on, with their lengths; deeper
// levels use the last.
struct TexCommand {
    template <std::size_t N>
    constexpr TexCommand(const char (&name)[N]) : name(name), length(N - 1) {}
    const char* name;
    long length;
};
const TexCommand TEX_COMMANDS[] = {
    "\\chapter", "\\section", "\\subsection", "\\subsubsection", "\\paragraph", "\\subparagraph",
};
const int TEX_LEVELS = sizeof(TEX_COMMANDS) / sizeof(TEX_COMMANDS[0]);
// The commands from this level on end with a backslash so that the text
// starts on its own line.
const int FIRST_RUN_IN_LEVEL = 4;

// Whether depth 1 is a chapter in documentClass.
bool hasChapters(const String& documentClass) {
    const char* name = documentClass.getChars();
    return (name[0] == 'b' && std::strcmp(name, "book") == 0) ||
           (name[0] == 'r' && std::strcmp(name, "report") == 0);
}

// The bytes from first to end without the whitespace at either end that
// String::trim drops (tab, line feed, space).
LineText trimmed(const char* first, const char* end) {
    const auto isBlank = [](char c) { return c == '\t' || c == '\n' || c == ' '; };
    while (first < end && isBlank(*first)) {
        ++first;
    }
    while (end > first && isBlank(end[-1])) {
        --end;
    }
    return LineText{first, end - first};
}

// What a heading writes, put together here so that it reaches the writer in
// as few writes as it can: the tags or commands of fixed text and decimal
// numbers, and between them the heading's text when it fits. How the writes
// cut a text changes nothing of what the writer writes.
class HeadingOutput {
public:
    // A text of fixed length: a literal.
    template <std::size_t N> HeadingOutput& add(const char (&fixed)[N]) {
        return add(fixed, static_cast<long>(N - 1));
    }
    HeadingOutput& add(const TexCommand& command) { return add(command.name, command.length); }
    // The decimal form of value, as printf's "%i" writes it.
    HeadingOutput& add(int value) {
        if (value >= 0 && value <= 9) {
            const char digit = static_cast<char>('0' + value);
            return add(&digit, 1);
        }
        char digits[16];
        char* const end = digits + sizeof digits;
        char* first = end;
        unsigned magnitude =
            value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        do {
            *--first = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) {
            *--first = '-';
        }
        return add(first, end - first);
    }
    // The text as html writes it: here when html would write it as it is
    // (HtmlText writes otherwise only an '&', a '<' or a '>').
    void addHtml(PrintWriter& writer, const HtmlText& html, const char* text, long count) {
        if (std::strcspn(text, "&<>") == static_cast<std::size_t>(count)) {
            addText(writer, text, count);
        } else {
            flush(writer);
            html.print(writer, text);
        }
    }
    // The LaTeX form of the text.
    void addTex(PrintWriter& writer, const char* text, long count) {
        if (textext::isPlain(text)) {
            addText(writer, text, count);
        } else {
            const std::string escaped = textext::escape(text);
            addText(writer, escaped.data(), static_cast<long>(escaped.size()));
        }
    }
    // Writes what is held, and holds nothing.
    void flush(PrintWriter& writer) {
        writer.print(chars, length);
        length = 0;
    }

private:
    // The text here when it fits with room left for the end; else what is
    // held is written, then the text.
    void addText(PrintWriter& writer, const char* text, long count) {
        if (count + END_ROOM <= CAPACITY - length) {
            add(text, count);
        } else {
            flush(writer);
            writer.print(text, count);
        }
    }

    // The longest start tag or command, a text and its end fit.
    static constexpr long CAPACITY = 256;
    // Left free after a text for its end ("</h6>\n", "}\\\n").
    static constexpr long END_ROOM = 16;

    // Never past the buffer: the tags and commands fit by the sizes above,
    // and a run that would not is left out.
    HeadingOutput& add(const char* run, long count) {
        if (count <= CAPACITY - length) {
            std::memcpy(chars + length, run, static_cast<std::size_t>(count));
            length += count;
        }
        return *this;
    }

    char chars[CAPACITY];
    long length = 0;
};

} // namespace

Heading::Text::Text(const char* chars, long length) {
    const LineText kept = trimmed(chars, chars + length);
    this->length = kept.length;
    if (kept.length > SHORT) {
        longChars.reset(new char[kept.length + 1]);
    }
    char* const copy = kept.length > SHORT ? longChars.get() : shortChars;
    std::memcpy(copy, kept.chars, static_cast<std::size_t>(kept.length));
    copy[kept.length] = '\0';
}

Heading::Heading(const Line& line, const String& documentClass)
    : Heading(line.getText()->getChars(), line.getText()->getLength(), documentClass) {}

Heading::Heading(const char* chars, long length, const String& documentClass)
    : Block(Block::HEADING), depth(LineText{chars, length}.startsWithDots()),
      starred(length > 0 && chars[0] == LineRule::HEADING_TOO),
      chapters(hasChapters(documentClass)), text(chars + depth, length - depth) {
    min = std::min(min, depth);
}

void Heading::noteDepth(const char* chars, long length) {
    min = std::min(min, LineText{chars, length}.startsWithDots());
}

Heading::~Heading() = default;

const String& Heading::getText() const {
    if (!textString) {
        textString.reset(new String(text.getChars(), text.getLength(), String::NoZeroByte()));
    }
    return *textString;
}

void Heading::print(PrintWriter& writer, const HtmlText& html) const {
    const int cls = depth - min + 2;
    HeadingOutput output;
    if (depth == 6) {
        // HTML has no seventh heading element.
        output.add("<p class='h").add(cls).add("' role='heading' aria-level='7'>");
        output.addHtml(writer, html, text.getChars(), text.getLength());
        output.add("</p>\n");
    } else if (depth < 6) {
        output.add("<h").add(depth + 1).add(" class='h").add(cls).add("'>");
        output.addHtml(writer, html, text.getChars(), text.getLength());
        output.add("</h").add(depth + 1).add(">\n");
    } else {
        output.add("<p class='h").add(cls).add("'>");
        output.addHtml(writer, html, text.getChars(), text.getLength());
        output.add(" ");
    }
    output.flush(writer);
}

void Heading::printTex(PrintWriter& writer) const {
    const int level = chapters ? depth - 1 : depth;
    const int row = level < 0 ? 0 : level < TEX_LEVELS ? level : TEX_LEVELS - 1;
    HeadingOutput output;
    output.add(TEX_COMMANDS[row]);
    if (starred) {
        output.add("*{");
    } else {
        output.add("{");
    }
    output.addTex(writer, text.getChars(), text.getLength());
    if (row < FIRST_RUN_IN_LEVEL) {
        output.add("}\n");
    } else {
        output.add("}\\\n");
    }
    output.flush(writer);
}

} // namespace velorin
