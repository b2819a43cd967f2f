// Scanner: what the line predicates and the two inline machines of Line
// (HTML and LaTeX) share: the character classes and the scanner frame.
//
// The frame walks a text from index 0 to length - 1. At each step it answers
// the current character, next (the following one, or a space at the last
// index) and prev (the current character of the previous step, or a space
// before the first step). A machine may consume characters beyond the
// current one within its step: passOver() moves on without changing the
// current character (so prev of the next step is still the one the step
// started from), take() moves on and makes the new character the current
// one. The frame never reads beyond length - 1.
//
// Ownership: the frame borrows its text. Nothing here throws.
#ifndef VELORIN_SRC_SCANNER_H
#define VELORIN_SRC_SCANNER_H

namespace velorin {
namespace scanner {

// Every byte outside 33 to 126: control characters, space, DEL and all bytes
// above 127 (a char is a signed byte: those are negative).
inline bool isWhiteSpace(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 33 || byte > 126;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline bool isAlphanumeral(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The 32 ASCII punctuation characters.
inline bool isSymbol(char c) { return !isWhiteSpace(c) && !isAlphanumeral(c); }

// Punctuation except the braces.
inline bool isNonBraceSymbol(char c) { return isSymbol(c) && c != '{' && c != '}'; }

class Frame {
public:
    Frame(const char* text, long length)
        : text(text), length(length), index(0), previous(' '),
          currentChar(length > 0 ? text[0] : ' ') {}

    bool hasMore() const { return index < length; }
    char current() const { return currentChar; }
    char prev() const { return previous; }
    char next() const { return isLast() ? ' ' : text[index + 1]; }
    bool isLast() const { return index >= length - 1; }
    // The character at the index, which passOver() may have moved past the
    // current one.
    char atIndex() const { return text[index]; }

    void passOver() {
        if (!isLast()) {
            ++index;
        }
    }
    void take() {
        passOver();
        currentChar = text[index];
    }
    // Where the current character stands in the text, when nothing was
    // passed over in this step.
    const char* here() const { return text + index; }
    // Takes, one after the other, the characters after the current one for
    // which isPlain holds, as consecutive steps whose only effect is to
    // reproduce their character would: the last one taken becomes the
    // current character (and so prev of the next step). Answers how many it
    // took.
    template <typename Plain> long takeWhile(Plain isPlain) {
        const long start = index;
        // Eight characters a round, tested together, while eight remain;
        // then the rest of the run one by one.
        while (index + 8 < length && allPlain(isPlain, text + index + 1)) {
            index += 8;
        }
        while (index + 1 < length && isPlain(text[index + 1])) {
            ++index;
        }
        currentChar = text[index];
        return index - start;
    }
    void endStep() {
        previous = currentChar;
        ++index;
        if (index < length) {
            currentChar = text[index];
        }
    }

private:
    // Whether isPlain accepts all eight characters at eight: one branch for
    // the eight tests instead of one each.
    template <typename Plain> static bool allPlain(Plain isPlain, const char* eight) {
        unsigned plain = 1;
        for (int k = 0; k < 8; ++k) {
            plain &= static_cast<unsigned>(isPlain(eight[k]));
        }
        return plain != 0;
    }

    const char* const text;
    const long length;
    long index;
    char previous;
    char currentChar;
};

// The rule of the paired markers (emphasis, underline, bold, and the LaTeX
// citation brackets): a marker opens when its pair is closed, mayOpen holds
// and the next character is not whitespace; it closes when its pair is open
// and the previous character is not whitespace. Answers the opening or
// closing text, or null when the marker is a plain character.
inline const char* pairedMarker(const Frame& frame, bool& open, bool mayOpen,
                                const char* opening, const char* closing) {
    if (!open && mayOpen && !isWhiteSpace(frame.next())) {
        open = true;
        return opening;
    }
    if (open && !isWhiteSpace(frame.prev())) {
        open = false;
        return closing;
    }
    return nullptr;
}

// Whether an apostrophe opens a single-quoted passage: not after a letter or
// digit (it's, don't) and not inside double quotes.
inline bool opensSingleQuote(const Frame& frame, bool doubleQuoted) {
    return !isAlphanumeral(frame.prev()) && !doubleQuoted;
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
