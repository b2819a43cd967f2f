// Scanner: what the line predicates and the two inline machines of Line
// (HTML and LaTeX) share: the character classes and the scanner frame.
//
// Character classes. An ASCII byte has the class of its character: the
// control characters, space and DEL are whitespace, the 32 punctuation
// characters symbols (the braces a class of their own), letters and digits
// alphanumerals. A byte above 127 that belongs to a well-formed UTF-8
// sequence (RFC 3629) has the class of the character the sequence encodes:
// whitespace for U+0080 to U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029,
// U+202F, U+205F and U+3000; a symbol for the punctuation of Latin-1,
// general punctuation, CJK punctuation and the full-width ASCII punctuation
// (the ranges in classOfCodePoint); an alphanumeral for every other
// character. A byte outside a well-formed sequence is an alphanumeral. So
// the class of such a byte depends on the bytes around it: classAt() answers
// it for a byte in its text.
//
// The frame walks a text from index 0 to length - 1. At each step it answers
// the current character, next (the following one, or a space at the last
// index) and prev (the current character of the previous step, or a space
// before the first step), and the classes of next and prev in the text. A
// machine may consume characters beyond the current one within its step:
// passOver() moves on without changing the current character (so prev of the
// next step is still the one the step started from), take() and takeTo()
// move on and make the new character the current one. The frame never reads beyond
// length - 1.
//
// Ownership: the frame borrows its text. Nothing here throws.
#ifndef VELORIN_SRC_SCANNER_H
#define VELORIN_SRC_SCANNER_H

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <corvane.core/CharString.h>

namespace velorin {
namespace scanner {

enum class CharClass : unsigned char { WHITE_SPACE, SYMBOL, BRACE, ALPHANUMERAL };

inline bool isWhiteSpace(CharClass c) {
    return c == CharClass::WHITE_SPACE;
}
inline bool isAlphanumeral(CharClass c) {
    return c == CharClass::ALPHANUMERAL;
}
// Punctuation, the braces included.
inline bool isSymbol(CharClass c) {
    return c == CharClass::SYMBOL || c == CharClass::BRACE;
}
// Punctuation except the braces.
inline bool isNonBraceSymbol(CharClass c) {
    return c == CharClass::SYMBOL;
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A printable ASCII character: 33 to 126.
inline bool isVisibleAscii(char c) {
    return c >= 33 && c <= 126;
}

inline constexpr CharClass classOfAscii(unsigned char byte) {
    return byte < 33 || byte > 126      ? CharClass::WHITE_SPACE
           : byte == '{' || byte == '}' ? CharClass::BRACE
           : (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                   (byte >= 'a' && byte <= 'z')
               ? CharClass::ALPHANUMERAL
               : CharClass::SYMBOL;
}

// The classes of the 128 ASCII bytes, looked up in one step.
struct AsciiClasses {
    constexpr AsciiClasses() : of() {
        for (int byte = 0; byte < 128; ++byte) {
            of[byte] = classOfAscii(static_cast<unsigned char>(byte));
        }
    }
    CharClass of[128];
};
constexpr AsciiClasses ASCII_CLASSES;

// The class of a character above U+007F.
inline CharClass classOfCodePoint(unsigned long c) {
    if (c <= 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
        c == 0x202F || c == 0x205F || c == 0x3000) {
        return CharClass::WHITE_SPACE;
    }
    if ((c >= 0xA1 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2010 && c <= 0x2027) ||
        (c >= 0x2030 && c <= 0x205E) || (c >= 0x3001 && c <= 0x303F) ||
        (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
        (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65)) {
        return CharClass::SYMBOL;
    }
    return CharClass::ALPHANUMERAL;
}

inline bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence that starts at text and ends
// within available bytes: 1 to 4, or 0 when none starts there (see
// CharString_getUtf8SequenceLength). ASCII is answered here, without a call.
inline int sequenceLength(const char* text, long available) {
    if (static_cast<unsigned char>(text[0]) < 0x80) {
        return 1;
    }
    return corvane::core::base::CharString_getUtf8SequenceLength(text, available);
}

// The character a well-formed sequence of length bytes encodes.
inline unsigned long codePointOf(const char* text, int length) {
    static const unsigned char LEAD_BITS[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    unsigned long c = static_cast<unsigned char>(text[0]) & LEAD_BITS[length];
    for (int k = 1; k < length; ++k) {
        c = (c << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    }
    return c;
}

// The class of the byte at index above 127: that of the sequence it belongs
// to, which starts at most three bytes before it.
inline CharClass classOfUpperByte(const char* text, long length, long index) {
    long lead = index;
    while (lead > 0 && index - lead < 3 && isContinuationByte(text[lead])) {
        --lead;
    }
    const int sequence = sequenceLength(text + lead, length - lead);
    if (sequence == 0 || lead + sequence <= index) {
        return CharClass::ALPHANUMERAL;
    }
    return classOfCodePoint(codePointOf(text + lead, sequence));
}

// The class of the character that the byte at index (below length) belongs
// to.
inline CharClass classAt(const char* text, long length, long index) {
    const unsigned char byte = static_cast<unsigned char>(text[index]);
    return byte < 0x80 ? ASCII_CLASSES.of[byte] : classOfUpperByte(text, length, index);
}

class Frame {
public:
    Frame(const char* text, long length)
        : text(text), length(length), index(0), previousIndex(-1), previous(' '),
          currentChar(length > 0 ? text[0] : ' ') {}

    bool hasMore() const { return index < length; }
    char current() const { return currentChar; }
    char prev() const { return previous; }
    char next() const { return isLast() ? ' ' : text[index + 1]; }
    bool isLast() const { return index >= length - 1; }
    // Where the current character stands, when nothing was passed over in
    // this step.
    long position() const { return index; }
    // The character at the index, which passOver() may have moved past the
    // current one.
    char atIndex() const { return text[index]; }

    CharClass prevClass() const {
        const unsigned char byte = static_cast<unsigned char>(previous);
        return byte < 0x80 ? ASCII_CLASSES.of[byte] : classOfUpperByte(text, length, previousIndex);
    }
    CharClass nextClass() const {
        return isLast() ? CharClass::WHITE_SPACE : classAt(text, length, index + 1);
    }

    void passOver() {
        if (!isLast()) {
            ++index;
        }
    }
    void take() {
        passOver();
        currentChar = text[index];
    }
    // Moves on to position (after the current character, below length),
    // which becomes the current character: the characters up to it belong
    // to this step.
    void takeTo(long position) {
        index = position;
        currentChar = text[index];
    }
    // Where the current character stands in the text, when nothing was
    // passed over in this step.
    const char* here() const { return text + index; }
    // One past the text's last character.
    const char* end() const { return text + length; }
    // Takes, one after the other, the characters after the current one
    // that are not in Stops (ByteStops), found a block at a time, as
    // consecutive steps whose only effect is to reproduce their character
    // would: the last one taken becomes the current character (and so prev
    // of the next step). Answers how many it took.
    template <class Stops> long takeAllBut() {
        const long start = index;
        index += Stops::firstIn(text + index + 1, length - index - 1);
        currentChar = text[index];
        return index - start;
    }
    // A step that passed over characters started from an ASCII one (a
    // backslash), whose class needs no position: so the index is where
    // previous stands whenever its position matters.
    void endStep() {
        previous = currentChar;
        previousIndex = index;
        ++index;
        if (index < length) {
            currentChar = text[index];
        }
    }

private:
    const char* const text;
    const long length;
    long index;
    // Where previous stands, when it is above 127 (-1 for the space before
    // the first step).
    long previousIndex;
    char previous;
    char currentChar;
};

// A set of bytes a machine stops at, known when it is compiled.
template <char... STOPS> struct ByteStops {
    struct Table {
        bool in[256];
    };
    static constexpr Table table() {
        Table made{};
        ((made.in[static_cast<unsigned char>(STOPS)] = true), ...);
        return made;
    }
    static constexpr Table TABLE = table();

    static bool contains(char c) { return TABLE.in[static_cast<unsigned char>(c)]; }

    // The offset of the first of the length bytes at bytes that is in the
    // set, or length when none is: sixteen bytes a step where the processor
    // compares sixteen at once (SSE2), then one at a time.
    static long firstIn(const char* bytes, long length) {
        long at = 0;
#if defined(__SSE2__)
        for (; at + 16 <= length; at += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
            const __m128i found = (... | _mm_cmpeq_epi8(block, _mm_set1_epi8(STOPS)));
            const int mask = _mm_movemask_epi8(found);
            if (mask != 0) {
                return at + __builtin_ctz(static_cast<unsigned>(mask));
            }
        }
#endif
        for (; at < length; ++at) {
            if (contains(bytes[at])) {
                return at;
            }
        }
        return length;
    }
};

// Whether a slash belongs to a tag, an attribute or a link ("</b>", "<br/>",
// href="/x", "//cdn", "http://x.org/a"): such a slash is text, and neither
// opens nor closes emphasis.
inline bool isTextSlash(const Frame& frame) {
    const char prev = frame.prev();
    const char next = frame.next();
    return prev == '<' || prev == ':' || prev == '/' || prev == '"' || prev == '=' || next == '>' ||
           next == '/';
}

// Whether an apostrophe opens a single-quoted passage: not after a letter or
// digit (it's, don't, für's) and not inside double quotes.
inline bool opensSingleQuote(const Frame& frame, bool doubleQuoted) {
    return !isAlphanumeral(frame.prevClass()) && !doubleQuoted;
}

// Runs machine.step(frame) once per step over the text.
template <typename Machine> void scan(const char* text, long length, Machine& machine) {
    for (Frame frame(text, length); frame.hasMore(); frame.endStep()) {
        machine.step(frame);
    }
}

} // namespace scanner
} // namespace velorin

#endif
