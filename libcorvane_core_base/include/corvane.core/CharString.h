// CharString: functions on plain NUL-terminated character arrays.
//
// A CharString has no record of its own: it is a `char*` obtained from the
// counted allocator (CRuntime.h). Every function named new_... and every
// function below said to answer a "new text" hands the caller a new
// CharString; the caller owns it and releases it with free_CharString.
// Arguments are never modified, except by CharString_replace.
//
// Failure: new_CharString and CharString_copy answer null for a null text;
// every other function requires non-null texts. CharString_between and
// CharString_basename_using answer null when there is nothing to answer;
// callers test for null. Every function that answers a new text answers null
// when memory is short, and leaves its arguments as they were;
// CharString_matches answers false then.
//
// Concurrency: the functions keep no state; any thread may call them on
// texts it does not share with a writer.
#ifndef CORVANE_CORE_CHARSTRING_H
#define CORVANE_CORE_CHARSTRING_H

#include <cstdarg>
#include <cstdint>

#include <corvane.core/CoreTypes.h>

#if defined(__GNUC__) || defined(__clang__)
#define CORVANE_CORE_PRINTF_FORMAT(formatIndex, firstArgument)                                     \
    __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define CORVANE_CORE_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

namespace corvane {
namespace core {
namespace base {

// New copy of text; null when text is null.
char* new_CharString(const char* text);

// Same as new_CharString.
char* CharString_copy(const char* text);

// Releases a CharString (null is ignored); answers null: `s = free_CharString(s);`.
char* free_CharString(char* self);

// Number of bytes before the NUL.
::std::uint32_t CharString_getLength(const char* text);

// New text: first followed by second.
char* CharString_cat2(const char* first, const char* second);

// New text: the three texts joined.
char* CharString_cat3(const char* first, const char* second, const char* third);

// New text: the texts of the null-terminated array `items`, with `delimiter`
// between them. An empty array gives an empty text.
char* new_CharString_delimiter(const char* const* items, char delimiter);

// New text: the printf-style expansion of format and its arguments; null when
// the system cannot expand it. The format is the program's own, never outside
// text: outside text goes in as an argument of a fixed format such as "%s".
char* new_CharString_format_args(const char* format, ...) CORVANE_CORE_PRINTF_FORMAT(1, 2);

// New text: the printf-style expansion of format and the argument list. The
// list is only read through copies, so the caller may still va_end it.
char* new_CharString_format_valist(const char* format, va_list arguments)
    CORVANE_CORE_PRINTF_FORMAT(1, 0);

// In place: every byte of text equal to `from` becomes `to`.
void CharString_replace(char* text, char from, char to);

// New text: the part of text after the first `prefix` and before the next
// `suffix`; null when there is none, or when suffix is empty.
char* CharString_between(const char* text, const char* prefix, const char* suffix);

// New text: text cut at its first line feed, without leading and trailing
// spaces and tabs. Carriage returns stay.
char* CharString_removeWhitespace(const char* text);

// New text: the bytes from start to end, both inclusive. A reversed range is
// swapped, then clamped to the text; a range outside the text gives an empty text.
char* CharString_substring(const char* text, int start, int end);

// Positions given to the three functions below lie within the text (0 up to
// its length).

// First index at or after position whose byte differs from c (the index of
// the NUL when there is none).
int CharString_skip(const char* text, int position, char c);

// First index at or after position holding c or the terminating NUL.
int CharString_indexOfNext(const char* text, int position, char c);

// New text: the token that starts at position once delimiters are skipped,
// up to the next delimiter or the end of text.
char* CharString_token(const char* text, int position, char delimiter);

// CharString_basename_using with the system's file separator.
char* CharString_basename(const char* path);

// New text: the last non-empty component of path; null when there is none
// (an empty path, or one made only of separators).
char* CharString_basename_using(const char* path, char separator);

// CharString_dirname_using with the system's file separator.
char* CharString_dirname(const char* path);

// New text: the directory part of path ("." when there is none). With the
// separator '/': /a/b gives /a, a/b/ gives a, /a gives /, abc gives ., // gives /.
char* CharString_dirname_using(const char* path, char separator);

// True when pattern occurs in text (the empty pattern occurs everywhere).
corvane::core::bool32 CharString_contains(const char* text, const char* pattern);

// True when prefix occurs at the very start of text.
corvane::core::bool32 CharString_startsWith(const char* text, const char* prefix);

// True when suffix ends text; a text ends with itself and with the empty text.
corvane::core::bool32 CharString_endsWith(const char* text, const char* suffix);

// True when text matches the wildcard pattern: "*" any run, "?" any byte.
// Wildcards left over when the text is exhausted are accepted. False also
// when memory is short (the match needs two rows of the pattern's length).
corvane::core::bool32 CharString_matches(const char* text, const char* pattern);

// The length of the well-formed UTF-8 sequence (RFC 3629) that starts at
// text and ends within the `available` bytes: 1 for an ASCII byte, 2 to 4 for
// a multi-byte character, 0 when none starts there (a continuation byte, an
// overlong or surrogate form, a value above U+10FFFF, a sequence cut short
// or an empty text). The lead byte gives the length and the range of the
// second byte; later bytes are 128 to 191.
int CharString_getUtf8SequenceLength(const char* text, long available);

// Ordering of the two texts by the signed value of their bytes: negative,
// 0 or positive. Bytes above 127 order before ASCII.
int CharString_compare(const char* first, const char* second);

} // namespace base
} // namespace core
} // namespace corvane

#endif
