// Line: the line predicates and the two inline machines (HTML and LaTeX).
#include <velorin/Line.h>

#include <cstring>
#include <string>
#include <type_traits>

#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Reference.h>

#include "CitationGroups.h"
#include "EmphasisPlan.h"
#include "GrowingBytes.h"
#include "LineOutput.h"
#include "LineText.h"
#include "Scanner.h"
#include "TexText.h"

using corvane::base::String;
using corvane::io::PrintWriter;

namespace velorin {

using scanner::CharClass;
using scanner::Frame;
using scanner::isWhiteSpace;

namespace {

// The converted text.
using Output = LineOutput;
// The emphasis events of a conversion (EmphasisPlan), one byte each.
using Events = GrowingBytes<256>;

// Appends the current character and the run of characters after it that
// are not in Stops: a run of characters the machine copies unchanged, in one
// append rather than one step each.
template <class Stops> void appendRun(Output& output, Frame& frame) {
    const char* start = frame.here();
    output.append(start, static_cast<std::size_t>(1 + frame.template takeAllBut<Stops>()));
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

// The characters each machine acts on outside quotes; every other character
// it copies unchanged.
using HtmlMarkup = scanner::ByteStops<'/', '_', '*', '"', '\'', '\\', '[', '&', '<'>;
// On a safe page the HTML machine also stops at the characters it escapes.
using SafeHtmlMarkup = scanner::ByteStops<'/', '_', '*', '"', '\'', '\\', '[', '&', '<', '>'>;
using TexMarkup = scanner::ByteStops<'{', '}', '/', '_', '*', '[', ']', '"', '\'', '\\', '#', '$',
                                     '%', '&', '|', '<', '>', '^'>;
// Inside a single-quoted passage the HTML machine looks only for its end and
// for what it escapes.
using QuotedHtml = scanner::ByteStops<'\'', '&', '<'>;
using SafeQuotedHtml = scanner::ByteStops<'\'', '&', '<', '>'>;

// The visible first characters that a block rule of the parser tests for.
constexpr ByteSet BLOCK_RULE_STARTS(LineRule::STARTS);

bool isPlainTex(char c) {
    return !TexMarkup::contains(c);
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

// What the emphasis markers of one conversion do. The first conversion of a
// text notes each marker's event and does what the rules say with no marker
// made ordinary; when an emphasis stays open there, the text is converted
// once more with each marker doing what the plan of those events says
// (EmphasisPlan), which is what converting again until none stays open
// would give.
class EmphasisMarkers {
public:
    // For the first conversion, noting the events.
    explicit EmphasisMarkers(Events& events) : events(&events), actions(nullptr) {}
    // For the conversion that follows the plan: actions has one per marker.
    explicit EmphasisMarkers(const char* actions) : events(nullptr), actions(actions) {}

    // The text of a marker of kind that may open or close as the characters
    // around it say: opening, closing, or null for an ordinary character.
    const char* mark(int kind, bool mayOpen, bool mayClose, const char* opening,
                     const char* closing) {
        emphasis::Action action;
        if (actions != nullptr) {
            action = static_cast<emphasis::Action>(*actions++);
        } else {
            const unsigned char event = emphasis::eventOf(kind, mayOpen, mayClose);
            *events += static_cast<char>(event);
            action = open.apply(event);
        }
        return action == emphasis::OPEN ? opening : action == emphasis::CLOSE ? closing : nullptr;
    }
    // After the first conversion: whether an emphasis is still open.
    bool anyOpen() const { return !open.isEmpty(); }

private:
    Events* const events;
    const char* actions;
    emphasis::Stack open;
};

// What both machines keep for one line: the converted text so far, its
// emphasis markers and bracket groups, and the flags of the markup open at
// this point, all clear at the start of a line.
class MachineState {
protected:
    MachineState(Output& output, EmphasisMarkers& emphasis, CitationGroups& citations)
        : output(output), emphasis(emphasis), citations(citations) {}

    // Whether a citation may open at a bracket here: after whitespace,
    // before a character that is not whitespace.
    static bool mayOpenCitation(const Frame& frame) {
        return isWhiteSpace(frame.prevClass()) && !isWhiteSpace(frame.nextClass());
    }

    Output& output;
    EmphasisMarkers& emphasis;
    CitationGroups& citations;
    bool singleQuoted = false;
    bool doubleQuoted = false;
};

// The HTML machine. Markup characters become tags; a backslash command after
// whitespace is dropped whole; "[key]" and "[a, b]" after whitespace become
// links to the references with those keys. Unless Safe, markup and entities
// in the source reach the page, and only a '<' or '&' that cannot be markup
// is escaped (HtmlText::writtenEntityAt); Safe, every '&', '<' and '>' is
// written as an entity wherever the machine copies the source.
template <bool Safe> class HtmlMachine : public MachineState {
public:
    static constexpr bool LATEX = false;

    // HTML counts no braces: the depth is taken for the machines' common
    // form and stays 0.
    HtmlMachine(Output& output, EmphasisMarkers& emphasis, CitationGroups& citations, int)
        : MachineState(output, emphasis, citations) {}
    int depth() const { return 0; }

    void step(Frame& frame) {
        const char c = frame.current();
        if (singleQuoted) {
            if (c == '\'') {
                output += c;
                singleQuoted = false;
            } else if (!appendEntity(frame)) {
                appendRun<std::conditional_t<Safe, SafeQuotedHtml, QuotedHtml>>(output, frame);
            }
            return;
        }
        switch (c) {
        case '/':
            if (scanner::isTextSlash(frame)) {
                output += c;
            } else {
                marker(frame, emphasis::ITALIC, "<i>", "</i>");
            }
            break;
        case '_':
            marker(frame, emphasis::UNDERLINE, "<u>", "</u>");
            break;
        case '*':
            marker(frame, emphasis::BOLD, "<b>", "</b>");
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
            if (isWhiteSpace(frame.prevClass())) {
                skipCommand(frame);
            }
            break;
        case '[':
            if (!mayOpenCitation(frame) || !cite(frame)) {
                output += c;
            }
            break;
        default:
            if (!appendEntity(frame)) {
                appendRun<std::conditional_t<Safe, SafeHtmlMarkup, HtmlMarkup>>(output, frame);
            }
        }
    }

private:
    // An emphasis marker opens after whitespace or punctuation, before a
    // character that is not whitespace, and closes after a character that
    // is not whitespace, before whitespace, punctuation or the end.
    void marker(const Frame& frame, int kind, const char* opening, const char* closing) {
        const CharClass prev = frame.prevClass();
        const CharClass next = frame.nextClass();
        const bool mayOpen = (isWhiteSpace(prev) || scanner::isSymbol(prev)) && !isWhiteSpace(next);
        const bool mayClose =
            !isWhiteSpace(prev) && (isWhiteSpace(next) || scanner::isSymbol(next));
        appendMarker(output, emphasis.mark(kind, mayOpen, mayClose, opening, closing),
                     frame.current());
    }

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

    // The citation of the bracket here, when its group is one: "[", the
    // link of each key separated by ",", then "]"; the step takes the
    // group. Answers whether it was one.
    bool cite(Frame& frame) {
        const long open = frame.position();
        const long close = citations.citationAt(open);
        if (close < 0) {
            return false;
        }
        output += '[';
        const Reference* entry = citations.firstEntry();
        citations.forEachKey(open, close, [this, &entry](const char* key, long length) {
            if (entry == nullptr) {
                output += ',';
                const std::string name(key, static_cast<std::size_t>(length));
                entry = Reference::find(name.c_str());
            }
            output += entry->getCitationLink(HtmlText(Safe));
            entry = nullptr;
        });
        output += ']';
        frame.takeTo(close);
        return true;
    }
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
// single-quoted passage, or right after a backslash.
class TexMachine : public MachineState {
public:
    static constexpr bool LATEX = true;

    TexMachine(Output& output, EmphasisMarkers& emphasis, CitationGroups& citations, int braceDepth)
        : MachineState(output, emphasis, citations), braceDepth(braceDepth) {}

    void step(Frame& frame) {
        const char c = frame.current();
        afterPassedBackslash = passedBackslash;
        passedBackslash = false;
        if (singleQuoted) {
            quotedStep(frame);
            return;
        }
        switch (c) {
        case '{':
        case '}':
            appendBrace(c);
            break;
        case '/':
            if (scanner::isTextSlash(frame)) {
                output += c;
            } else {
                appendMarker(output, marker(frame, emphasis::ITALIC, "\\emph{"), c);
            }
            break;
        case '_':
            appendLiteral(frame, marker(frame, emphasis::UNDERLINE, "\\underline{"));
            break;
        case '^':
            appendLiteral(frame, nullptr);
            break;
        case '*':
            appendMarker(output, marker(frame, emphasis::BOLD, "\\textbf{"), c);
            break;
        case '[':
        case ']':
            if (!mayOpenCitation(frame) || !cite(frame)) {
                output += c;
            }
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
            if (isWhiteSpace(frame.prevClass()) && frame.next() == '&') {
                // " \& " is a bare alignment character, even outside braces.
                output += '&';
                frame.take();
            } else {
                appendBackslash(frame);
            }
            break;
        default:
            if (isPlainTex(c)) {
                appendRun<TexMarkup>(output, frame);
            } else {
                appendMarker(output, texSpecial(c, braceDepth != 0), c);
            }
        }
    }

    // The depth of the braces open where the machine stopped.
    int depth() const { return braceDepth; }

private:
    // An emphasis marker opens after whitespace or punctuation other than a
    // brace, before a character that is not whitespace, and closes after a
    // character that is not whitespace, before whitespace, punctuation
    // other than '{' or the end. Answers its text (closing is '}') or null.
    const char* marker(const Frame& frame, int kind, const char* opening) {
        const CharClass prev = frame.prevClass();
        const CharClass next = frame.nextClass();
        const bool mayOpen =
            (isWhiteSpace(prev) || scanner::isNonBraceSymbol(prev)) && !isWhiteSpace(next);
        const bool mayClose =
            !isWhiteSpace(prev) &&
            (isWhiteSpace(next) || scanner::isNonBraceSymbol(next) || frame.next() == '}');
        return emphasis.mark(kind, mayOpen, mayClose, opening, "}");
    }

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

    // The citation of the bracket here, when its group is one: \cite{} of
    // its keys separated by ","; the step takes the group. Answers whether
    // it was one.
    bool cite(Frame& frame) {
        const long open = frame.position();
        const long close = citations.citationAt(open);
        if (close < 0) {
            return false;
        }
        output += "\\cite{";
        bool first = true;
        citations.forEachKey(open, close, [this, &first](const char* key, long length) {
            if (!first) {
                output += ',';
            }
            first = false;
            output.append(key, static_cast<std::size_t>(length));
        });
        output += '}';
        frame.takeTo(close);
        return true;
    }

    // A '_' or '^' that no marker took: escaped unless LaTeX is to read it.
    void appendLiteral(const Frame& frame, const char* marker) {
        const bool asWritten = braceDepth != 0 || math || frame.prev() == '\\' || marker != nullptr;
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

// A text longer than this is converted streaming (LineOutput): its output is
// never held whole.
constexpr long LONGEST_COLLECTED = 1L << 16;

// How one line is written around its converted text: before and after it
// (either may be null for nothing), and in place of before when the
// converted text starts with '[' (null: before all the same).
struct LineFrame {
    const char* before;
    const char* after;
    const char* beforeBracket;
};

// One conversion of text by the machine into output, the emphasis markers
// doing what emphasis says, the notes (may be null) told of the groups that
// cite nothing. Answers the brace depth where the machine ended.
template <typename Machine>
int convert(const LineText& text, Output& output, EmphasisMarkers& emphasis, CitationNotes* notes,
            int braceDepth, bool& anyOpen) {
    // LaTeX that loads a bibliography of its own resolves any key itself.
    const bool anyKey = Machine::LATEX && Reference::externalBibliography;
    CitationGroups citations(text.chars, text.length, Machine::LATEX, anyKey, notes);
    Machine machine(output, emphasis, citations, braceDepth);
    scanner::scan(text.chars, text.length, machine);
    anyOpen = emphasis.anyOpen();
    return machine.depth();
}

// Whether text holds a character that may be an emphasis marker: without
// one, no emphasis can stay open.
bool mayHoldEmphasis(const LineText& text) {
    return scanner::ByteStops<'*', '/', '_'>::firstIn(text.chars, text.length) < text.length;
}

// The conversion of a long text, streaming: the first conversion only notes
// the markers (dry), then the text is converted once with the markers
// planned, which is what converting it until no emphasis stays open gives.
// A text without a marker needs no plan and is converted once.
template <typename Machine>
int convertStreaming(const LineText& text, Output& output, int braceDepth, CitationNotes* notes) {
    output.stream();
    Events events;
    bool anyOpen = false;
    if (!mayHoldEmphasis(text)) {
        EmphasisMarkers literal(events);
        return convert<Machine>(text, output, literal, notes, braceDepth, anyOpen);
    }
    output.setDry(true);
    {
        EmphasisMarkers literal(events);
        convert<Machine>(text, output, literal, notes, braceDepth, anyOpen);
    }
    output.setDry(false);
    emphasis::plan(reinterpret_cast<unsigned char*>(events.data()),
                   static_cast<long>(events.size()));
    EmphasisMarkers planned(events.data());
    return convert<Machine>(text, output, planned, nullptr, braceDepth, anyOpen);
}

// The conversion of a text whose output is held: converted once, and when
// an emphasis stays open once more with the markers planned
// (EmphasisMarkers); the brackets decide the same both times, and only the
// first time tells the notes.
template <typename Machine>
int convertCollected(const LineText& text, Output& output, int braceDepth, CitationNotes* notes) {
    output.reserve(roomFor(text.length));
    Events events;
    bool anyOpen = false;
    int depth;
    {
        EmphasisMarkers literal(events);
        depth = convert<Machine>(text, output, literal, notes, braceDepth, anyOpen);
    }
    if (anyOpen) {
        emphasis::plan(reinterpret_cast<unsigned char*>(events.data()),
                       static_cast<long>(events.size()));
        output.restart();
        EmphasisMarkers planned(events.data());
        convert<Machine>(text, output, planned, nullptr, braceDepth, anyOpen);
    }
    return depth;
}

// Converts text with the machine and writes it as one line in its frame
// (LineOutput: in one write, unless the text is long). The text holds no
// NUL: a line's text never does. The machine starts at braceDepth; answers
// the depth where it ended.
template <typename Machine>
int printConverted(const LineText& text, PrintWriter& writer, const LineFrame& frame,
                   int braceDepth, CitationNotes* notes) {
    Output output(writer, frame.before, frame.beforeBracket);
    const int depth = text.length > LONGEST_COLLECTED
                          ? convertStreaming<Machine>(text, output, braceDepth, notes)
                          : convertCollected<Machine>(text, output, braceDepth, notes);
    output.finish(frame.after);
    return depth;
}

} // namespace

CitationNotes::~CitationNotes() = default;

Line::Line() : Line(new String()) {}

Line::Line(String* text) : Line(text, Block::LINE) {}

Line::Line(String* text, int type) : Block(type), text(text) {}

Line::~Line() = default;

const String* Line::getText() const {
    return text.get();
}

const char* Line::getChars() const {
    return getText()->getChars();
}

long Line::getLength() const {
    return getText()->getLength();
}

namespace {

LineText textOf(const Line& line) {
    return LineText{line.getChars(), line.getLength()};
}

} // namespace

// Walks the text a character at a time: an ASCII byte, a whole well-formed
// sequence, or one byte outside any (which is an alphanumeral).
bool LineText::isWhitespace() const {
    // A visible ASCII character is never whitespace: most lines end here.
    if (length > 0 && scanner::isVisibleAscii(chars[0])) {
        return false;
    }
    for (long i = 0; i < length;) {
        const int sequence = scanner::sequenceLength(chars + i, length - i);
        if (sequence == 0 || !isWhiteSpace(scanner::classAt(chars, length, i))) {
            return false;
        }
        i += sequence;
    }
    return true;
}

int LineText::startsWithDots() const {
    int count = 0;
    while (count < length &&
           (chars[count] == LineRule::HEADING || chars[count] == LineRule::HEADING_TOO)) {
        ++count;
    }
    return count;
}

bool LineText::startsWithListCharacter() const {
    return length > 0 && chars[0] == LineRule::LIST_ITEM &&
           (length == 1 || isWhiteSpace(scanner::classAt(chars, length, 1)));
}

bool LineText::startsWithListNumber() const {
    long digits = 0;
    while (digits < length && scanner::isDigit(chars[digits])) {
        ++digits;
    }
    return digits > 0 && digits < length && chars[digits] == LineRule::LIST_NUMBER_END;
}

bool LineText::startsWithSquareBrackets() const {
    return length > 1 && chars[0] == LineRule::REFERENCE && chars[1] == LineRule::REFERENCE_END;
}

bool LineText::startsWithPlainCharacter() const {
    return length > 0 && scanner::isVisibleAscii(chars[0]) && !BLOCK_RULE_STARTS.contains(chars[0]);
}

void printHtml(const LineText& text, PrintWriter& writer, const HtmlText& html,
               CitationNotes* notes) {
    const LineFrame frame{nullptr, nullptr, nullptr};
    if (html.isSafe()) {
        printConverted<HtmlMachine<true>>(text, writer, frame, 0, notes);
    } else {
        printConverted<HtmlMachine<false>>(text, writer, frame, 0, notes);
    }
}

int printTex(const LineText& text, PrintWriter& writer, int braceDepth, CitationNotes* notes) {
    return printConverted<TexMachine>(text, writer, {nullptr, nullptr, nullptr}, braceDepth, notes);
}

bool Line::isLongLine() const {
    return textOf(*this).isLongLine();
}

bool Line::isWhitespace() const {
    return textOf(*this).isWhitespace();
}

int Line::startsWith(char c) const {
    return textOf(*this).startsWith(c);
}

int Line::startsWithDots() const {
    return textOf(*this).startsWithDots();
}

bool Line::startsWithListCharacter() const {
    return textOf(*this).startsWithListCharacter();
}

bool Line::startsWithListNumber() const {
    return textOf(*this).startsWithListNumber();
}

bool Line::startsWithSquareBrackets() const {
    return textOf(*this).startsWithSquareBrackets();
}

bool Line::startsWithTab() const {
    return textOf(*this).startsWithTab();
}

bool Line::startsWithPlainCharacter() const {
    return textOf(*this).startsWithPlainCharacter();
}

void Line::print(PrintWriter& writer, const HtmlText& html) const {
    print(writer, html, nullptr);
}

void Line::print(PrintWriter& writer, const HtmlText& html, CitationNotes* notes) const {
    printBetween(writer, html, nullptr, nullptr, notes);
}

void Line::printTex(PrintWriter& writer) const {
    printTex(writer, nullptr);
}

void Line::printTex(PrintWriter& writer, CitationNotes* notes) const {
    int braceDepth = 0;
    printTex(writer, braceDepth, notes);
}

void Line::printTex(PrintWriter& writer, int& braceDepth, CitationNotes* notes) const {
    braceDepth = velorin::printTex(textOf(*this), writer, braceDepth, notes);
}

void Line::printBetween(PrintWriter& writer, const HtmlText& html, const char* before,
                        const char* after, CitationNotes* notes) const {
    const LineFrame frame{before, after, nullptr};
    if (html.isSafe()) {
        printConverted<HtmlMachine<true>>(textOf(*this), writer, frame, 0, notes);
    } else {
        printConverted<HtmlMachine<false>>(textOf(*this), writer, frame, 0, notes);
    }
}

void Line::printTexBetween(PrintWriter& writer, const char* before, const char* beforeBracket,
                           const char* after, CitationNotes* notes) const {
    printConverted<TexMachine>(textOf(*this), writer, {before, after, beforeBracket}, 0, notes);
}

} // namespace velorin
