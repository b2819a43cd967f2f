#include <corvane/StringTokenizer.h>

#include <corvane/NoSuchElementException.h>
#include <corvane/StringBuffer.h>

#include <cstring>

namespace corvane {
namespace base {

namespace {

const char QUOTE = '"';

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

} // namespace

StringTokenizer::StringTokenizer(const String& text)
    : delimiter(' '), delimiters(nullptr), source(new String(text)), position(0), pending(nullptr),
      lastDelimiter(0), pendingDelimiter(0), breakOnCaps(false), keepQuotes(false),
      respectQuotes(true) {}

StringTokenizer::~StringTokenizer() {
    delete source;
    delete delimiters;
    delete pending;
}

// The twin takes every setting along (delimiter set, flags, delimiter memory)
// and not only the single delimiter: a twin that fell back to the defaults
// would split the rest of the text differently from its original.
StringTokenizer* StringTokenizer::clone() const {
    StringTokenizer* twin = new StringTokenizer(*source);
    twin->delimiter = delimiter;
    twin->delimiters = delimiters ? new String(*delimiters) : nullptr;
    twin->position = position;
    twin->pending = pending ? new String(*pending) : nullptr;
    twin->lastDelimiter = lastDelimiter;
    twin->pendingDelimiter = pendingDelimiter;
    twin->breakOnCaps = breakOnCaps;
    twin->keepQuotes = keepQuotes;
    twin->respectQuotes = respectQuotes;
    return twin;
}

void StringTokenizer::setDelimiter(char c) {
    delete delimiters;
    delimiters = nullptr;
    delimiter = c;
}

void StringTokenizer::setDelimiters(const String& set) {
    delete delimiters;
    delimiters = new String(set);
}

void StringTokenizer::setBreakOnCaps(bool on) {
    breakOnCaps = on;
}

void StringTokenizer::setKeepQuotes(bool on) {
    keepQuotes = on;
}

void StringTokenizer::setRespectQuotes(bool on) {
    respectQuotes = on;
}

bool StringTokenizer::isDelimiter(char c) const {
    if (delimiters == nullptr) {
        return c == delimiter;
    }
    return ::std::memchr(delimiters->getChars(), c, delimiters->getLength()) != nullptr;
}

// Collects the characters from position up to the next delimiter (consumed)
// or the next capital that may begin a token (not consumed). Answers null
// when the end of the text was reached with nothing collected, which is why
// a final delimiter gives no trailing empty token.
String* StringTokenizer::parseToken() {
    StringBuffer token;
    const char* text = source->getChars();
    const long end = source->getLength();
    const long start = position;
    bool quoted = false;
    bool stopped = false;
    long i = start;
    while (i < end && !stopped) {
        char c = text[i];
        if (quoted || (respectQuotes && c == QUOTE)) {
            if (c != QUOTE || keepQuotes) {
                token.append(c);
            }
            if (c == QUOTE) {
                quoted = !quoted;
            }
            ++i;
        } else if (isDelimiter(c)) {
            ++i;
            pendingDelimiter = c;
            stopped = true;
        } else if (breakOnCaps && i != start && isCapital(c) && token.getLength() > 0) {
            // A capital after quotes that gave no characters is simply kept:
            // it belongs to the token it starts.
            pendingDelimiter = c;
            stopped = true;
        } else {
            token.append(c);
            ++i;
        }
    }
    position = static_cast<int>(i);
    if (token.getLength() == 0 && !stopped) {
        return nullptr;
    }
    return token.asString();
}

bool StringTokenizer::hasMoreTokens() {
    if (pending == nullptr) {
        pending = parseToken();
    }
    return pending != nullptr;
}

String* StringTokenizer::nextToken() {
    if (!hasMoreTokens()) {
        throw new ::corvane::exceptions::NoSuchElementException();
    }
    String* token = pending;
    pending = nullptr;
    lastDelimiter = pendingDelimiter;
    pendingDelimiter = 0;
    return token;
}

char StringTokenizer::getLastDelimiter() const {
    return lastDelimiter;
}

} // namespace base
} // namespace corvane
