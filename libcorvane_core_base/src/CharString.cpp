// CharString: copying, joining, cutting, comparing and matching of plain
// NUL-terminated texts. Every new text comes from the counted allocator.
#include <corvane.core/CharString.h>

#include <cstring>

#include <corvane.core/CRuntime.h>
#include <corvane.core/Environment.h>

namespace corvane {
namespace core {
namespace base {

namespace {

// New zero-filled text holding the `length` bytes at `start`.
char* newTextOf(const char* start, ::std::size_t length) {
    char* text = static_cast<char*>(CRuntime_calloc(length + 1, 1));
    if (text && length > 0) {
        ::std::memcpy(text, start, length);
    }
    return text;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// New text of the texts one after the other: each measured and copied
// once, with no format to expand.
template <::std::size_t COUNT> char* joined(const char* const (&texts)[COUNT]) {
    ::std::size_t lengths[COUNT];
    ::std::size_t total = 0;
    for (::std::size_t i = 0; i < COUNT; ++i) {
        lengths[i] = ::std::strlen(texts[i]);
        total += lengths[i];
    }
    char* const text = static_cast<char*>(CRuntime_calloc(total + 1, 1));
    if (text) {
        char* end = text;
        for (::std::size_t i = 0; i < COUNT; ++i) {
            ::std::memcpy(end, texts[i], lengths[i]);
            end += lengths[i];
        }
    }
    return text;
}

} // namespace

char* new_CharString(const char* text) {
    if (!text) {
        return nullptr;
    }
    return newTextOf(text, ::std::strlen(text));
}

char* CharString_copy(const char* text) {
    return new_CharString(text);
}

char* free_CharString(char* self) {
    return static_cast<char*>(CRuntime_free(self));
}

::std::uint32_t CharString_getLength(const char* text) {
    return static_cast<::std::uint32_t>(::std::strlen(text));
}

char* CharString_cat2(const char* first, const char* second) {
    const char* const texts[] = {first, second};
    return joined(texts);
}

char* CharString_cat3(const char* first, const char* second, const char* third) {
    const char* const texts[] = {first, second, third};
    return joined(texts);
}

// Measured first and copied once, so joining n texts costs their total length.
char* new_CharString_delimiter(const char* const* items, char delimiter) {
    ::std::size_t total = 0;
    ::std::size_t count = 0;
    for (; items[count]; count++) {
        total += ::std::strlen(items[count]) + 1;
    }
    char* joined = static_cast<char*>(CRuntime_calloc(total + 1, 1));
    if (!joined) {
        return nullptr;
    }
    char* end = joined;
    for (::std::size_t i = 0; i < count; i++) {
        if (i > 0) {
            *end++ = delimiter;
        }
        ::std::size_t length = ::std::strlen(items[i]);
        ::std::memcpy(end, items[i], length);
        end += length;
    }
    return joined;
}

char* new_CharString_format_args(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char* text = new_CharString_format_valist(format, arguments);
    va_end(arguments);
    return text;
}

void CharString_replace(char* text, char from, char to) {
    for (; *text; text++) {
        if (*text == from) {
            *text = to;
        }
    }
}

char* CharString_between(const char* text, const char* prefix, const char* suffix) {
    const char* found = ::std::strstr(text, prefix);
    if (!found) {
        return nullptr;
    }
    const char* start = found + ::std::strlen(prefix);
    if (*start == '\0' || *suffix == '\0') {
        return nullptr;
    }
    const char* end = ::std::strstr(start, suffix);
    if (!end) {
        return nullptr;
    }
    return newTextOf(start, static_cast<::std::size_t>(end - start));
}

char* CharString_removeWhitespace(const char* text) {
    const char* start = text;
    while (isBlank(*start)) {
        start++;
    }
    const char* end = ::std::strchr(start, '\n');
    if (!end) {
        end = start + ::std::strlen(start);
    }
    while (end > start && isBlank(end[-1])) {
        end--;
    }
    return newTextOf(start, static_cast<::std::size_t>(end - start));
}

char* CharString_substring(const char* text, int start, int end) {
    if (end < start) {
        int swapped = start;
        start = end;
        end = swapped;
    }
    int length = static_cast<int>(::std::strlen(text));
    if (start < 0) {
        start = 0;
    }
    if (end >= length) {
        end = length - 1;
    }
    if (start > end) {
        return newTextOf(text, 0);
    }
    return newTextOf(text + start, static_cast<::std::size_t>(end - start + 1));
}

int CharString_skip(const char* text, int position, char c) {
    while (text[position] != '\0' && text[position] == c) {
        position++;
    }
    return position;
}

int CharString_indexOfNext(const char* text, int position, char c) {
    while (text[position] != '\0' && text[position] != c) {
        position++;
    }
    return position;
}

// Copies the token directly: going through CharString_substring would turn
// the empty token at the end of a text into its last byte (the reversed range
// is swapped), and would measure the whole text for every token.
char* CharString_token(const char* text, int position, char delimiter) {
    int start = CharString_skip(text, position, delimiter);
    int next = CharString_indexOfNext(text, start, delimiter);
    return newTextOf(text + start, static_cast<::std::size_t>(next - start));
}

char* CharString_basename(const char* path) {
    return CharString_basename_using(path, Environment_getFileSeparator());
}

// Scans back from the end instead of tokenizing a copy: the same component,
// without the shared state of the system tokenizer.
char* CharString_basename_using(const char* path, char separator) {
    const char* end = path + ::std::strlen(path);
    while (end > path && end[-1] == separator) {
        end--;
    }
    if (end == path) {
        return nullptr;
    }
    const char* start = end;
    while (start > path && start[-1] != separator) {
        start--;
    }
    return newTextOf(start, static_cast<::std::size_t>(end - start));
}

char* CharString_dirname(const char* path) {
    return CharString_dirname_using(path, Environment_getFileSeparator());
}

char* CharString_dirname_using(const char* path, char separator) {
    ::std::size_t length = ::std::strlen(path);
    while (length > 1 && path[length - 1] == separator) {
        length--;
    }
    if (length == 0 || (length == 1 && path[0] != separator)) {
        return new_CharString(".");
    }
    if (length == 1) {
        return newTextOf(path, 1);
    }
    while (length > 0 && path[length - 1] != separator) {
        length--;
    }
    if (length == 0) {
        return new_CharString(".");
    }
    if (length == 1) {
        return newTextOf(path, 1);
    }
    return newTextOf(path, length - 1);
}

corvane::core::bool32 CharString_contains(const char* text, const char* pattern) {
    return ::std::strstr(text, pattern) ? 1 : 0;
}

corvane::core::bool32 CharString_startsWith(const char* text, const char* prefix) {
    return ::std::strncmp(text, prefix, ::std::strlen(prefix)) == 0 ? 1 : 0;
}

corvane::core::bool32 CharString_endsWith(const char* text, const char* suffix) {
    ::std::size_t textLength = ::std::strlen(text);
    ::std::size_t suffixLength = ::std::strlen(suffix);
    if (suffixLength > textLength) {
        return 0;
    }
    return ::std::memcmp(text + textLength - suffixLength, suffix, suffixLength) == 0 ? 1 : 0;
}

int CharString_getUtf8SequenceLength(const char* text, long available) {
    if (available <= 0) {
        return 0;
    }
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return 1;
    }
    // The second byte's range narrows for the leads where the first
    // continuation decides about overlong forms, surrogates and the top.
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (available < length) {
        return 0;
    }
    const unsigned char second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) {
        return 0;
    }
    for (int k = 2; k < length; ++k) {
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// Wildcard matching. The rule is recursive: a "*" tries every rest of the
// text (its end included) against the pattern after its run of stars, and
// once the text is exhausted the match holds when the pattern is at its end
// or at a "?" or "*". Because of that end rule an earlier star can succeed
// where the latest one fails ("aa" matches "*a*aa" through "a" against
// "a*aa"), so the answer is computed over every (text, pattern) position,
// one text row at a time from the end: time text times pattern, two rows of
// memory, instead of the exponential backtracking of the plain recursion.
//
// matched[j]: the rest of the text from the current row matches pattern + j.
// starFrom[j]: some rest of the text at or after the current row matches
// pattern + j (what a star before position j may choose).
corvane::core::bool32 CharString_matches(const char* text, const char* pattern) {
    const ::std::size_t textLength = ::std::strlen(text);
    const ::std::size_t patternLength = ::std::strlen(pattern);
    const ::std::size_t row = patternLength + 1;
    char* rows = static_cast<char*>(CRuntime_calloc(4 * row, 1));
    if (!rows) {
        return 0;
    }
    char* matched = rows;
    char* matchedAfter = rows + row;
    char* starFrom = rows + 2 * row;
    char* starFromAfter = rows + 3 * row;
    for (::std::size_t i = textLength + 1; i-- > 0;) {
        const bool atEnd = i == textLength;
        ::std::size_t afterStars = patternLength;
        for (::std::size_t j = row; j-- > 0;) {
            const char p = pattern[j];
            bool match;
            if (atEnd) {
                match = p == '\0' || p == '?' || p == '*';
            } else if (p == '\0') {
                match = false;
            } else if (p == '*') {
                match = starFrom[afterStars] != 0;
            } else {
                match = (p == '?' || p == text[i]) && matchedAfter[j + 1] != 0;
            }
            matched[j] = match ? 1 : 0;
            starFrom[j] = (match || (!atEnd && starFromAfter[j])) ? 1 : 0;
            if (p != '*') {
                afterStars = j;
            }
        }
        char* swap = matchedAfter;
        matchedAfter = matched;
        matched = swap;
        swap = starFromAfter;
        starFromAfter = starFrom;
        starFrom = swap;
    }
    const corvane::core::bool32 result = matchedAfter[0] ? 1 : 0;
    CRuntime_free(rows);
    return result;
}

int CharString_compare(const char* first, const char* second) {
    ::std::size_t i = 0;
    for (; first[i] != '\0' && second[i] != '\0'; i++) {
        if (first[i] != second[i]) {
            return static_cast<signed char>(first[i]) - static_cast<signed char>(second[i]);
        }
    }
    if (second[i] == '\0') {
        return static_cast<signed char>(first[i]);
    }
    return -static_cast<signed char>(second[i]);
}

} // namespace base
} // namespace core
} // namespace corvane
