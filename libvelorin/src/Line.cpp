// Line: the line predicates and the two inline machines (HTML and LaTeX).
#include <velorin/Line.h>

#include <string>

#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Reference.h>

#include "Scanner.h"

using corvane::base::String;
using corvane::io::PrintWriter;

namespace velorin {

using scanner::Frame;
using scanner::isWhiteSpace;

namespace {

// The converted line is built in a std::string rather than a StringBuffer:
// the same bytes, without a buffer object and a call per character.
typedef std::string Output;

// Appends the current character and the run of characters after it that
// isPlain accepts: a run of characters the machine copies unchanged, in one
// append rather than one step each.
template <typename Plain> void appendRun(Output& output, Frame& frame, Plain isPlain) {
    const char* start = frame.here();
    output.append(start, static_cast<std::string::size_type>(1 + frame.takeWhile(isPlain)));
}

// A set of bytes, looked up in one step per character.
class ByteSet {
public:
    constexpr explicit ByteSet(const char* members) : in() {
        for (const char* c = members; *c != '\0'; ++c) {
            in[static_cast<unsigned char>(*c)] = true;
        }
    }
    constexpr bool contains(char c) const { return in[static_cast<unsigned char>(c)]; }

private:
    bool in[256];
};

// The characters each machine acts on outside quotes (and, in HTML, outside
// citations); every other character it copies unchanged.
constexpr ByteSet HTML_MARKUP("/_*\"'\\[,]");
// On a safe page the HTML machine also stops at the characters it escapes.
constexpr ByteSet SAFE_HTML_MARKUP("/_*\"'\\[,]&<>");
constexpr ByteSet TEX_MARKUP("{}/_*[]\"'\\#$%&|<>");

// The visible first characters that a block rule of the parser tests for.
constexpr ByteSet BLOCK_RULE_STARTS(".,[-o0123456789~@!|");

template <bool Safe> bool isPlainHtml(char c) {
    return !(Safe ? SAFE_HTML_MARKUP : HTML_MARKUP).contains(c);
}
bool isPlainTex(char c) { return !TEX_MARKUP.contains(c); }

// Appends the text a marker stands for, or the character itself when it
// stands for nothing.
void appendMarker(Output& output, const char* text, char c) {
    if (text != nullptr) {
        output += text;
    } else {
        output += c;
    }
}

// What both machines keep for one line: the converted text so far and the
// flags of the markup open at this point, all clear at the start of a line.
class MachineState {
protected:
    explicit MachineState(Output& output) : output(output) {}

    Output& output;
    bool singleQuoted = false;
    bool doubleQuoted = false;
    bool italic = false;
    bool bold = false;
    bool underline = false;
    bool citing = false;
};

// The HTML machine. Markup characters become tags; a backslash command after
// whitespace is dropped whole; "[key]" and "[a,b]" after whitespace become
// links to the references with those keys. Unless Safe, the machine does not
// escape '<', '>' or '&': markup and entities in the source reach the page;
// Safe, it writes them as entities wherever it copies the source.
template <bool Safe> class HtmlMachine : private MachineState {
public:
    explicit HtmlMachine(Output& output) : MachineState(output) {}

    void step(Frame& frame) {
        const char c = frame.current();
        if (singleQuoted) {
            if (c == '\'') {
                output += c;
                singleQuoted = false;
            } else if (!appendEntity(c)) {
                appendRun(output, frame, [](char next) {
                    return next != '\'' && (!Safe || HtmlText::entityOf(next) == nullptr);
                });
            }
            return;
        }
        const char prev = frame.prev();
        switch (c) {
        case '/': {
            const bool mayOpen = isWhiteSpace(prev) || scanner::isSymbol(prev);
            appendMarker(output, scanner::pairedMarker(frame, italic, mayOpen, "<i>", "</i>"), c);
            break;
        }
        case '_':
            appendMarker(output,
                         scanner::pairedMarker(frame, underline, isWhiteSpace(prev), "<u>", "</u>"),
                         c);
            break;
        case '*':
            appendMarker(output,
                         scanner::pairedMarker(frame, bold, isWhiteSpace(prev), "<b>", "</b>"), c);
            break;
        case '"':
            output += c;
            doubleQuoted = !doubleQuoted;
            break;
        case '\'':
            output += c;
            singleQuoted = scanner::opensSingleQuote(frame, doubleQuoted);
            break;
        case '\\':
            if (isWhiteSpace(prev)) {
                skipCommand(frame);
            }
            break;
        case '[':
            if (!citing) {
                output += c;
                citing = isWhiteSpace(prev) && !isWhiteSpace(frame.next());
            }
            break;
        case ',':
        case ']':
            if (citing && !isWhiteSpace(prev)) {
                appendCitation();
                citing = c == ',';
            }
            output += c;
            break;
        default:
            if (citing) {
                keyBuffer += c;
            } else if (!appendEntity(c)) {
                appendRun(output, frame, [](char next) { return isPlainHtml<Safe>(next); });
            }
        }
    }

private:
    // On a safe page, appends the entity for c when it has one. Answers
    // whether it did.
    bool appendEntity(char c) {
        const char* entity = Safe ? HtmlText::entityOf(c) : nullptr;
        if (entity != nullptr) {
            output += entity;
        }
        return entity != nullptr;
    }

    // Passes over a command such as \ref{fig one}: up to the first whitespace
    // after it, a brace group counting as one piece however many spaces it
    // holds.
    static void skipCommand(Frame& frame) {
        while (!frame.isLast() && !isWhiteSpace(frame.next())) {
            frame.passOver();
            if (frame.atIndex() == '{') {
                while (frame.atIndex() != '}' && !frame.isLast()) {
                    frame.passOver();
                }
            }
        }
    }

    // The link for the collected key, or the key itself when no reference
    // has it.
    void appendCitation() {
        const Reference* reference = Reference::find(keyBuffer.c_str());
        if (reference != nullptr) {
            output += reference->getCitationLink(HtmlText(Safe));
        } else {
            HtmlText(Safe).append(output, keyBuffer.c_str());
        }
        keyBuffer.clear();
    }

    Output keyBuffer;
};

// The LaTeX form of the characters that are special in LaTeX outside a
// single-quoted passage's own rules, or null for an ordinary character.
// Inside braces '&' and '|' stay bare (alignment and table rules).
const char* texSpecial(char c, bool insideBraces) {
    switch (c) {
    case '#':
        return "\\#";
    case '$':
        return "\\$";
    case '%':
        return "\\%";
    case '&':
        return insideBraces ? "&" : "\\&";
    case '|':
        return insideBraces ? "|" : "\\textbar{}";
    case '<':
        return "\\textless{}";
    case '>':
        return "\\textgreater{}";
    default:
        return nullptr;
    }
}

// The LaTeX machine. Markup characters become commands; a backslash
// starting a command passes through, a stray one is escaped; brackets after
// whitespace become \cite{...} with the keys copied as they are.
class TexMachine : private MachineState {
public:
    explicit TexMachine(Output& output) : MachineState(output) {}

    void step(Frame& frame) {
        const char c = frame.current();
        if (singleQuoted) {
            quotedStep(frame);
            return;
        }
        const char prev = frame.prev();
        switch (c) {
        case '{':
            output += c;
            ++braceDepth;
            break;
        case '}':
            output += c;
            --braceDepth;
            break;
        case '/': {
            const bool mayOpen = isWhiteSpace(prev) || scanner::isNonBraceSymbol(prev);
            appendMarker(output, scanner::pairedMarker(frame, italic, mayOpen, "\\emph{", "}"), c);
            break;
        }
        case '_':
            appendMarker(output,
                         scanner::pairedMarker(frame, underline, isWhiteSpace(prev),
                                               "\\underline{", "}"),
                         c);
            break;
        case '*':
            appendMarker(
                output,
                scanner::pairedMarker(frame, bold, isWhiteSpace(prev), "\\textbf{", "}"), c);
            break;
        case '[':
        case ']':
            appendMarker(
                output, scanner::pairedMarker(frame, citing, isWhiteSpace(prev), "\\cite{", "}"),
                c);
            break;
        case '"':
            output += doubleQuoted ? "''" : "``";
            doubleQuoted = !doubleQuoted;
            break;
        case '\'':
            singleQuoted = scanner::opensSingleQuote(frame, doubleQuoted);
            output += singleQuoted ? "`" : "'";
            break;
        case '\\':
            if (isWhiteSpace(prev) && frame.next() == '&') {
                // " \& " is a bare alignment character, even outside braces.
                output += '&';
                frame.take();
            } else {
                appendBackslash(frame);
            }
            break;
        default:
            if (isPlainTex(c)) {
                appendRun(output, frame, [](char next) { return isPlainTex(next); });
            } else {
                appendMarker(output, texSpecial(c, braceDepth != 0), c);
            }
        }
    }

private:
    // Inside a single-quoted passage only the special characters are
    // escaped (as outside braces) until the closing apostrophe.
    void quotedStep(const Frame& frame) {
        const char c = frame.current();
        if (c == '\'') {
            output += c;
            singleQuoted = false;
        } else if (c == '\\') {
            appendBackslash(frame);
        } else {
            appendMarker(output, texSpecial(c, false), c);
        }
    }

    // A backslash that starts a command, or the second one of a line break
    // ("\\" before whitespace), passes through; any other is escaped.
    void appendBackslash(const Frame& frame) {
        const char prev = frame.prev();
        const bool nextIsVisible = !isWhiteSpace(frame.next());
        if ((isWhiteSpace(prev) || scanner::isSymbol(prev)) && nextIsVisible) {
            output += '\\';
        } else if (prev == '\\' && !nextIsVisible) {
            output += '\\';
        } else {
            output += "\\textbackslash{}";
        }
    }

    int braceDepth = 0;
};

// A converted line longer than this does not keep its buffer for the next.
const std::string::size_type KEPT_CAPACITY = 1 << 16;

// Converts text with the machine and writes it as one line: the converted
// text and its line feed in one write, the bytes that writer.printf("%s\n")
// of the converted text would write (the text holds no NUL: a String's
// characters never do). The buffer is reused from line to line, so a line
// costs no allocation; the model is used from one thread at a time.
template <typename Machine> void printConverted(const String& text, PrintWriter& writer) {
    static Output output;
    output.clear();
    // Room for the text and a quarter more for the markup, so that a long
    // line's buffer is not doubled past twice its size by the last appends.
    const std::string::size_type length = static_cast<std::string::size_type>(text.getLength());
    output.reserve(length + length / 4 + 2);
    Machine machine(output);
    scanner::scan(text.getChars(), text.getLength(), machine);
    output += '\n';
    writer.print(output.data(), static_cast<long>(output.size()));
    if (output.capacity() > KEPT_CAPACITY) {
        Output().swap(output);
    }
}

} // namespace

Line::Line() : Line(new String()) {}

Line::Line(String* text) : Line(text, Block::LINE) {}

Line::Line(String* text, int type) : Block(type), text(text) {}

Line::~Line() { delete text; }

const String* Line::getText() const { return text; }

bool Line::isLongLine() const { return getText()->getLength() > 100; }

bool Line::isWhitespace() const {
    const String& line = *getText();
    for (long i = 0; i < line.getLength(); ++i) {
        if (!isWhiteSpace(line.getChars()[i])) {
            return false;
        }
    }
    return true;
}

int Line::startsWith(char c) const {
    const char* chars = getText()->getChars();
    int count = 0;
    while (chars[count] == c && c != '\0') {
        ++count;
    }
    return count;
}

int Line::startsWithDots() const {
    const char* chars = getText()->getChars();
    int count = 0;
    while (chars[count] == '.' || chars[count] == ',') {
        ++count;
    }
    return count;
}

bool Line::startsWithListCharacter() const {
    const String& line = *getText();
    return line.getLength() > 0 && line.getChars()[0] == 'o' &&
           (line.getLength() == 1 || isWhiteSpace(line.getChars()[1]));
}

bool Line::startsWithListNumber() const {
    const char* chars = getText()->getChars();
    int digits = 0;
    while (scanner::isDigit(chars[digits])) {
        ++digits;
    }
    return digits > 0 && chars[digits] == ')';
}

bool Line::startsWithSquareBrackets() const {
    const char* chars = getText()->getChars();
    return chars[0] == '[' && chars[1] == ']';
}

bool Line::startsWithTab() const { return getText()->getChars()[0] == '\t'; }

bool Line::startsWithPlainCharacter() const {
    const char first = getText()->getChars()[0];
    return !isWhiteSpace(first) && !BLOCK_RULE_STARTS.contains(first);
}

void Line::print(PrintWriter& writer, const HtmlText& html) const {
    if (html.isSafe()) {
        printConverted<HtmlMachine<true>>(*getText(), writer);
    } else {
        printConverted<HtmlMachine<false>>(*getText(), writer);
    }
}

void Line::printTex(PrintWriter& writer) const { printConverted<TexMachine>(*getText(), writer); }

} // namespace velorin
