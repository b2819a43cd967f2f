// Line: the line predicates and the two inline machines (HTML and LaTeX).
#include <velorin/Line.h>

#include <climits>
#include <cstring>
#include <string>

#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Reference.h>

#include "Scanner.h"
#include "TexText.h"

using corvane::base::String;
using corvane::io::PrintWriter;

namespace velorin {

using scanner::CharClass;
using scanner::Frame;
using scanner::isWhiteSpace;

namespace {

// The converted text of one print: the first bytes in the buffer itself,
// more on the heap. Each print has its own, so printing is reentrant and a
// typical line costs no allocation.
class Output {
public:
    Output() : chars(inlineChars), count(0), capacity(sizeof inlineChars) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() {
        if (chars != inlineChars) {
            delete[] chars;
        }
    }

    const char* data() const { return chars; }
    std::size_t size() const { return count; }
    // Drops what follows the first size bytes.
    void truncate(std::size_t size) { count = size; }
    // Throws std::bad_alloc when the heap has no room.
    void reserve(std::size_t needed) {
        if (needed > capacity) {
            grow(needed);
        }
    }
    void append(const char* text, std::size_t length) {
        reserve(count + length);
        std::memcpy(chars + count, text, length);
        count += length;
    }
    Output& operator+=(char c) {
        reserve(count + 1);
        chars[count++] = c;
        return *this;
    }
    // Text of a few characters (the markup's own), copied without a call.
    Output& operator+=(const char* text) {
        for (; *text != '\0'; ++text) {
            *this += *text;
        }
        return *this;
    }
    Output& operator+=(const std::string& text) {
        append(text.data(), text.size());
        return *this;
    }

private:
    void grow(std::size_t needed) {
        std::size_t larger = capacity * 2;
        if (larger < needed) {
            larger = needed;
        }
        char* moved = new char[larger];
        std::memcpy(moved, chars, count);
        if (chars != inlineChars) {
            delete[] chars;
        }
        chars = moved;
        capacity = larger;
    }

    char* chars;
    std::size_t count;
    std::size_t capacity;
    char inlineChars[1024];
};

// Appends the current character and the run of characters after it that
// isPlain accepts: a run of characters the machine copies unchanged, in one
// append rather than one step each.
template <typename Plain> void appendRun(Output& output, Frame& frame, Plain isPlain) {
    const char* start = frame.here();
    output.append(start, static_cast<std::size_t>(1 + frame.takeWhile(isPlain)));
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
constexpr ByteSet HTML_MARKUP("/_*\"'\\[,]&<");
// On a safe page the HTML machine also stops at the characters it escapes.
constexpr ByteSet SAFE_HTML_MARKUP("/_*\"'\\[,]&<>");
constexpr ByteSet TEX_MARKUP("{}/_*[]\"'\\#$%&|<>^");

// The visible first characters that a block rule of the parser tests for.
constexpr ByteSet BLOCK_RULE_STARTS(LineRule::STARTS);

template <bool Safe> bool isPlainHtml(char c) {
    return !(Safe ? SAFE_HTML_MARKUP : HTML_MARKUP).contains(c);
}
bool isPlainTex(char c) {
    return !TEX_MARKUP.contains(c);
}

// Appends the text a marker stands for, or the character itself when it
// stands for nothing.
inline void appendMarker(Output& output, const char* text, char c) {
    if (text != nullptr) {
        output += text;
    } else {
        output += c;
    }
}

// The emphasis markers open at a point of the line, in the order they were
// opened.
class OpenEmphasis {
public:
    void opened(char marker) { markers[count++] = marker; }
    void closed(char marker) {
        int k = 0;
        while (markers[k] != marker) {
            ++k;
        }
        for (--count; k < count; ++k) {
            markers[k] = markers[k + 1];
        }
    }
    // The markers still open, latest first.
    int size() const { return count; }
    char latest(int k) const { return markers[count - 1 - k]; }

private:
    // Each of "/", "_" and "*" at most once.
    char markers[3] = {};
    int count = 0;
};

// No citation opens at or after this index: no limit.
const long CITATIONS_ANYWHERE = LONG_MAX;

// What both machines keep for one line: the converted text so far and the
// flags of the markup open at this point, all clear at the start of a line.
// A citation that is still open when the line ends was none: the caller
// converts the line again with no citation opening from its bracket on
// (citationsFrom), which is what taking that bracket as an ordinary character
// comes to, since a citation opened later could not close either.
class MachineState {
public:
    bool isCiting() const { return citing; }
    // Where the open citation's bracket stands.
    long citationStart() const { return citationBracket; }

protected:
    MachineState(Output& output, long citationsFrom)
        : output(output), citationsFrom(citationsFrom) {}

    // The paired-marker rule for an emphasis marker (Scanner), keeping the
    // order in which emphases are open.
    const char* emphasis(const Frame& frame, bool& open, bool mayOpen, const char* opening,
                         const char* closing) {
        const bool wasOpen = open;
        const char* text = scanner::pairedMarker(frame, open, mayOpen, opening, closing);
        if (open && !wasOpen) {
            openEmphasis.opened(frame.current());
        } else if (wasOpen && !open) {
            openEmphasis.closed(frame.current());
        }
        return text;
    }

    // Whether a bracket here may open a citation, and if it does, where.
    bool mayOpenCitation(const Frame& frame) const { return frame.position() < citationsFrom; }
    void noteCitationStart(const Frame& frame) { citationBracket = frame.position(); }

    Output& output;
    OpenEmphasis openEmphasis;
    bool singleQuoted = false;
    bool doubleQuoted = false;
    bool italic = false;
    bool bold = false;
    bool underline = false;
    bool citing = false;

private:
    const long citationsFrom;
    long citationBracket = 0;
};

// The HTML machine. Markup characters become tags; a backslash command after
// whitespace is dropped whole; "[key]" and "[a,b]" after whitespace become
// links to the references with those keys. Unless Safe, markup and entities
// in the source reach the page, and only a '<' or '&' that cannot be markup
// is escaped (HtmlText::writtenEntityAt); Safe, every '&', '<' and '>' is
// written as an entity wherever the machine copies the source.
template <bool Safe> class HtmlMachine : public MachineState {
public:
    // HTML counts no braces: the depth is taken for the machines' common
    // form and stays 0.
    HtmlMachine(Output& output, long citationsFrom, int) : MachineState(output, citationsFrom) {}
    int depth() const { return 0; }

    void step(Frame& frame) {
        const char c = frame.current();
        if (singleQuoted) {
            if (c == '\'') {
                output += c;
                singleQuoted = false;
            } else if (!appendEntity(frame)) {
                appendRun(output, frame, [](char next) {
                    return next != '\'' && (Safe ? HtmlText::entityOf(next) == nullptr
                                                 : next != '<' && next != '&');
                });
            }
            return;
        }
        const CharClass prev = frame.prevClass();
        switch (c) {
        case '/':
            if (scanner::isTextSlash(frame)) {
                output += c;
            } else {
                const bool mayOpen = isWhiteSpace(prev) || scanner::isSymbol(prev);
                appendMarker(output, emphasis(frame, italic, mayOpen, "<i>", "</i>"), c);
            }
            break;
        case '_':
            appendMarker(output, emphasis(frame, underline, isWhiteSpace(prev), "<u>", "</u>"), c);
            break;
        case '*':
            appendMarker(output, emphasis(frame, bold, isWhiteSpace(prev), "<b>", "</b>"), c);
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
                citing = isWhiteSpace(prev) && !isWhiteSpace(frame.nextClass()) &&
                         mayOpenCitation(frame);
                if (citing) {
                    noteCitationStart(frame);
                }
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
                const char* entity = HtmlText(Safe).entityAt(frame.here(), frame.end());
                keyText += entity != nullptr ? entity : std::string(1, c);
            } else if (!appendEntity(frame)) {
                appendRun(output, frame, [](char next) { return isPlainHtml<Safe>(next); });
            }
        }
    }

    // Closes the emphases still open, the latest first.
    void finish() {
        for (int k = 0; k < openEmphasis.size(); ++k) {
            const char marker = openEmphasis.latest(k);
            output += marker == '/' ? "</i>" : marker == '_' ? "</u>" : "</b>";
        }
    }

private:
    // Appends the entity the current character is written as, when it has
    // one (HtmlText::entityAt). Answers whether it did.
    bool appendEntity(const Frame& frame) {
        const char* entity = HtmlText(Safe).entityAt(frame.here(), frame.end());
        if (entity != nullptr) {
            output += entity;
        }
        return entity != nullptr;
    }

    // Passes over a command such as \ref{fig one}: up to the first whitespace
    // after it, a brace group counting as one piece however many spaces it
    // holds.
    static void skipCommand(Frame& frame) {
        while (!frame.isLast() && !isWhiteSpace(frame.nextClass())) {
            frame.passOver();
            if (frame.atIndex() == '{') {
                while (frame.atIndex() != '}' && !frame.isLast()) {
                    frame.passOver();
                }
            }
        }
    }

    // The link for the collected key, or the key's text when no reference
    // has it.
    void appendCitation() {
        const Reference* reference = Reference::find(keyBuffer.c_str());
        if (reference != nullptr) {
            output += reference->getCitationLink(HtmlText(Safe));
        } else {
            output += keyText;
        }
        keyBuffer.clear();
        keyText.clear();
    }

    // The key collected so far, and its text as written (escaped where the
    // source says so).
    std::string keyBuffer;
    std::string keyText;
};

// The LaTeX form of the characters that are special in LaTeX outside a
// single-quoted passage's own rules, or null for an ordinary character.
// Inside braces '&' and '|' stay bare (alignment and table rules); '_' and
// '^' follow rules of their own in the machine.
const char* texSpecial(char c, bool insideBraces) {
    if (c == '_' || c == '^') {
        return nullptr;
    }
    if (insideBraces && c == '&') {
        return "&";
    }
    if (insideBraces && c == '|') {
        return "|";
    }
    return textext::textFormOf(c);
}

// The LaTeX machine. Markup characters become commands; a backslash
// starting a command passes through, a stray one is escaped; brackets after
// whitespace become \cite{...} with the keys copied as they are. A '_' or
// '^' that stands for itself is escaped, except where LaTeX reads it as
// written: inside braces, in math (from "\(" or "\[" to "\)" or "\]"), in a
// citation key, in a single-quoted passage, or right after a backslash.
class TexMachine : public MachineState {
public:
    TexMachine(Output& output, long citationsFrom, int braceDepth)
        : MachineState(output, citationsFrom), braceDepth(braceDepth) {}

    void step(Frame& frame) {
        const char c = frame.current();
        afterPassedBackslash = passedBackslash;
        passedBackslash = false;
        if (singleQuoted) {
            quotedStep(frame);
            return;
        }
        const CharClass prev = frame.prevClass();
        switch (c) {
        case '{':
        case '}':
            appendBrace(c);
            break;
        case '/':
            if (scanner::isTextSlash(frame)) {
                output += c;
            } else {
                const bool mayOpen = isWhiteSpace(prev) || scanner::isNonBraceSymbol(prev);
                appendMarker(output, emphasis(frame, italic, mayOpen, "\\emph{", "}"), c);
            }
            break;
        case '_':
            appendLiteral(frame,
                          emphasis(frame, underline, isWhiteSpace(prev), "\\underline{", "}"));
            break;
        case '^':
            appendLiteral(frame, nullptr);
            break;
        case '*':
            appendMarker(output, emphasis(frame, bold, isWhiteSpace(prev), "\\textbf{", "}"), c);
            break;
        case '[':
        case ']':
            citationBracket(frame);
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

    // Closes the emphases still open.
    void finish() {
        for (int k = 0; k < openEmphasis.size(); ++k) {
            output += '}';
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
        } else if (c == '{' || c == '}') {
            appendBrace(c);
        } else {
            appendMarker(output, texSpecial(c, false), c);
        }
    }

    // Braces are counted; one that no brace opened is text. A brace right
    // after a backslash that passed (the author's own escape) is copied and
    // counts for nothing.
    void appendBrace(char c) {
        if (afterPassedBackslash) {
            output += c;
        } else if (c == '{') {
            output += c;
            ++braceDepth;
        } else if (braceDepth == 0) {
            output += "\\}";
        } else {
            output += c;
            --braceDepth;
        }
    }

    // Either bracket opens a citation after whitespace and closes one after
    // anything else.
    void citationBracket(const Frame& frame) {
        const bool mayOpen = isWhiteSpace(frame.prevClass()) && mayOpenCitation(frame);
        const char* text = scanner::pairedMarker(frame, citing, mayOpen, "\\cite{", "}");
        if (citing && text != nullptr) {
            noteCitationStart(frame);
        }
        appendMarker(output, text, frame.current());
    }

    // A '_' or '^' that no marker took: escaped unless LaTeX is to read it.
    void appendLiteral(const Frame& frame, const char* marker) {
        const bool asWritten =
            braceDepth != 0 || math || citing || frame.prev() == '\\' || marker != nullptr;
        if (asWritten) {
            appendMarker(output, marker, frame.current());
        } else {
            output += frame.current() == '_' ? "\\_" : "\\textasciicircum{}";
        }
    }

    // A backslash that starts a command, or the second one of a line break
    // ("\\" before whitespace), passes through; any other is escaped. A
    // command "\(" or "\[" opens math, "\)" or "\]" closes it.
    void appendBackslash(const Frame& frame) {
        const CharClass prev = frame.prevClass();
        const bool nextIsVisible = !isWhiteSpace(frame.nextClass());
        if ((isWhiteSpace(prev) || scanner::isSymbol(prev)) && nextIsVisible) {
            output += '\\';
            passedBackslash = true;
            noteMath(frame);
        } else if (frame.prev() == '\\' && !nextIsVisible) {
            output += '\\';
            passedBackslash = true;
        } else {
            output += "\\textbackslash{}";
        }
    }

    void noteMath(const Frame& frame) {
        if (frame.prev() == '\\') {
            return;
        }
        const char next = frame.next();
        if (next == '(' || next == '[') {
            math = true;
        } else if (next == ')' || next == ']') {
            math = false;
        }
    }

public:
    // The depth of the braces open where the machine stopped.
    int depth() const { return braceDepth; }

private:
    int braceDepth;
    bool math = false;
    // The step before this one passed a backslash through (rule B).
    bool passedBackslash = false;
    bool afterPassedBackslash = false;
};

// Room for the text and a quarter more for the markup, so that a long line's
// buffer is not doubled past twice its size by the last appends.
std::size_t roomFor(long length) {
    const std::size_t size = static_cast<std::size_t>(length);
    return size + size / 4 + 2;
}

// How one line is written around its converted text: before and after it
// (either may be null for nothing), and in place of before when the
// converted text starts with '[' (null: before all the same).
struct LineFrame {
    const char* before;
    const char* after;
    const char* beforeBracket;
};

// Converts text with the machine and writes it as one line in its frame:
// before, the converted text, a line feed and after in one write, the bytes
// that writer.printf("%s%s\n%s") of them would write (the text holds no NUL:
// a String's characters never do). A citation left open sends the text
// through the machine once more (MachineState); then the emphases left open
// are closed, so that nothing stays open past the end of the text. The
// machine starts at braceDepth; answers the depth where it ended.
template <typename Machine>
int printConverted(const String& text, PrintWriter& writer, const LineFrame& frame,
                   int braceDepth) {
    Output output;
    output.reserve(roomFor(text.getLength()));
    if (frame.before != nullptr) {
        output += frame.before;
    }
    const std::size_t start = output.size();
    long citationsFrom = CITATIONS_ANYWHERE;
    int depth = braceDepth;
    for (;;) {
        Machine machine(output, citationsFrom, braceDepth);
        scanner::scan(text.getChars(), text.getLength(), machine);
        if (!machine.isCiting()) {
            machine.finish();
            depth = machine.depth();
            break;
        }
        citationsFrom = machine.citationStart();
        output.truncate(start);
    }
    output += '\n';
    if (frame.after != nullptr) {
        output += frame.after;
    }
    if (frame.beforeBracket != nullptr && output.size() > start && output.data()[start] == '[') {
        Output framed;
        framed += frame.beforeBracket;
        framed.append(output.data() + start, output.size() - start);
        writer.print(framed.data(), static_cast<long>(framed.size()));
    } else {
        writer.print(output.data(), static_cast<long>(output.size()));
    }
    return depth;
}

} // namespace

Line::Line() : Line(new String()) {}

Line::Line(String* text) : Line(text, Block::LINE) {}

Line::Line(String* text, int type) : Block(type), text(text) {}

Line::~Line() = default;

const String* Line::getText() const {
    return text.get();
}

bool Line::isLongLine() const {
    return getText()->getLength() > 100;
}

// Walks the text a character at a time: an ASCII byte, a whole well-formed
// sequence, or one byte outside any (which is an alphanumeral).
bool Line::isWhitespace() const {
    const char* chars = getText()->getChars();
    const long length = getText()->getLength();
    for (long i = 0; i < length;) {
        const int sequence = scanner::sequenceLength(chars + i, length - i);
        if (sequence == 0 || !isWhiteSpace(scanner::classAt(chars, length, i))) {
            return false;
        }
        i += sequence;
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
    while (chars[count] == LineRule::HEADING || chars[count] == LineRule::HEADING_TOO) {
        ++count;
    }
    return count;
}

bool Line::startsWithListCharacter() const {
    const String& line = *getText();
    return line.getLength() > 0 && line.getChars()[0] == LineRule::LIST_ITEM &&
           (line.getLength() == 1 ||
            isWhiteSpace(scanner::classAt(line.getChars(), line.getLength(), 1)));
}

bool Line::startsWithListNumber() const {
    const char* chars = getText()->getChars();
    int digits = 0;
    while (scanner::isDigit(chars[digits])) {
        ++digits;
    }
    return digits > 0 && chars[digits] == LineRule::LIST_NUMBER_END;
}

bool Line::startsWithSquareBrackets() const {
    const char* chars = getText()->getChars();
    return chars[0] == LineRule::REFERENCE && chars[1] == LineRule::REFERENCE_END;
}

bool Line::startsWithTab() const {
    return getText()->getChars()[0] == '\t';
}

bool Line::startsWithPlainCharacter() const {
    const char first = getText()->getChars()[0];
    return scanner::isVisibleAscii(first) && !BLOCK_RULE_STARTS.contains(first);
}

void Line::print(PrintWriter& writer, const HtmlText& html) const {
    printBetween(writer, html, nullptr, nullptr);
}

void Line::printTex(PrintWriter& writer) const {
    int braceDepth = 0;
    printTex(writer, braceDepth);
}

void Line::printTex(PrintWriter& writer, int& braceDepth) const {
    braceDepth =
        printConverted<TexMachine>(*getText(), writer, {nullptr, nullptr, nullptr}, braceDepth);
}

void Line::printBetween(PrintWriter& writer, const HtmlText& html, const char* before,
                        const char* after) const {
    const LineFrame frame{before, after, nullptr};
    if (html.isSafe()) {
        printConverted<HtmlMachine<true>>(*getText(), writer, frame, 0);
    } else {
        printConverted<HtmlMachine<false>>(*getText(), writer, frame, 0);
    }
}

void Line::printTexBetween(PrintWriter& writer, const char* before, const char* beforeBracket,
                           const char* after) const {
    printConverted<TexMachine>(*getText(), writer, {before, after, beforeBracket}, 0);
}

} // namespace velorin
