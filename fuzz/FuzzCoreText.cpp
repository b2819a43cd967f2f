// Fuzz target: arbitrary texts through the core path parser and the
// CharString functions. The input is cut at zero bytes into up to three
// texts (a missing one is empty); the front bytes choose the numbers some
// functions take. Besides the sanitizers' findings it checks properties the
// headers promise (joins contain their parts, a text matches itself,
// condensing is idempotent, comparison is antisymmetric) and that every
// counted allocation is given back.
//
// Input layout: four bytes (substring start and end, a position, a
// delimiter), then the texts separated by zero bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <corvane.core.io/Path.h>
#include <corvane.core/CharString.h>

#include "FuzzSupport.h"

using namespace corvane::core::base;
using namespace corvane::core::io;

namespace {

// The texts of the input, each without zero bytes.
std::vector<std::string> splitAtZeros(const std::string& bytes) {
    // Three texts exist from the start, so a piece the input lacks stays an empty string and the
    // caller can index 0 to 2 without a check.
    std::vector<std::string> texts(3);
    std::size_t start = 0;
    for (std::size_t i = 0; i < texts.size() && start <= bytes.size(); ++i) {
        std::size_t end = bytes.find('\0', start);
        // The last piece runs to the next zero byte or to the end of the input. Bytes after a
        // third zero are dropped: "a\0b\0c\0d" gives "a", "b" and "c".
        if (end == std::string::npos || i + 1 == texts.size()) {
            end = bytes.find('\0', start);
            texts[i] =
                bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
            break;
        }
        texts[i] = bytes.substr(start, end - start);
        // Stepping past the zero leaves start at most equal to the size, where substr still
        // answers an empty text instead of throwing.
        start = end + 1;
    }
    return texts;
}

// Reduces a comparison result to -1, 0 or 1, so that two results can be compared by direction when
// their magnitudes differ: sign(-7) is 0 - 1 = -1.
int sign(int value) {
    return (value > 0) - (value < 0);
}

// The texts in forms are read while path is live and are not freed here. What Path_copy,
// Path_convertToNative and Path_condensePath return is released separately.
void checkPath(const char* text, const char* extension) {
    IPath* path = new_Path(text);
    fuzzCheck(path != nullptr, "new_Path answers a record");
    const char* forms[] = {Path_getCommon(path),       Path_getCondensed(path),
                           Path_getProtocol(path),     Path_getHostname(path),
                           Path_getVolume(path),       Path_getDirname(path),
                           Path_getExtension(path),    Path_getAbsolute(path),
                           Path_getNativeFormat(path), Path_getOriginal(path)};
    for (const char* form : forms) {
        fuzzCheck(form != nullptr, "every form but the base name is present");
        CharString_getLength(form);
    }
    fuzzCheck(std::strcmp(Path_getOriginal(path), text) == 0, "the original text is kept");
    const char* basename = Path_getBasename(path);
    // The base name may be null, which is why it is missing from forms and is tested before strchr
    // reads it.
    if (basename != nullptr) {
        fuzzCheck(std::strchr(basename, '/') == nullptr, "a base name holds no separator");
    }
    Path_getType(path);
    Path_hasExtension(path, extension);
    Path_isAbsolute(path);
    IPath* copy = Path_copy(path);
    fuzzCheck(std::strcmp(Path_getCondensed(copy), Path_getCondensed(path)) == 0,
              "a copy parses to the same condensed form");
    free_Path(copy);
    char* native = Path_convertToNative(path);
    free_CharString(native);

    char* condensed = Path_condensePath(text);
    char* again = Path_condensePath(condensed);
    fuzzCheck(std::strcmp(condensed, again) == 0, "condensing a condensed path changes nothing");
    free_CharString(again);
    free_CharString(condensed);
    free_Path(path);
}

// The two plain joins, both and all, serve as the measure for the later ones, so they are freed
// last.
void checkJoins(const char* first, const char* second, const char* third, char delimiter) {
    char* both = CharString_cat2(first, second);
    fuzzCheck(CharString_getLength(both) ==
                  CharString_getLength(first) + CharString_getLength(second),
              "cat2 is as long as its parts");
    fuzzCheck(CharString_startsWith(both, first) && CharString_endsWith(both, second) &&
                  CharString_contains(both, second),
              "cat2 starts with the first text and ends with the second");
    char* all = CharString_cat3(first, second, third);
    fuzzCheck(CharString_startsWith(all, both) && CharString_endsWith(all, third),
              "cat3 joins its three texts");
    // The null entry marks the end of the list, since no count is passed.
    const char* items[] = {first, second, third, nullptr};
    char* joined = new_CharString_delimiter(items, delimiter);
    // For "a", "b" and "c", all has length 3 and joined must have 5. A zero delimiter would end
    // the text early for a length count, so that case is let through.
    fuzzCheck(CharString_getLength(joined) == CharString_getLength(all) + 2 || delimiter == '\0',
              "the delimited join adds one delimiter between texts");
    char* formatted = new_CharString_format_args("%s|%s|%s", first, second, third);
    // The two bars in the format account for the 2. The null test comes first so that no length is
    // taken of a null result.
    fuzzCheck(formatted != nullptr &&
                  CharString_getLength(formatted) == CharString_getLength(all) + 2,
              "formatting expands every argument");
    // The replacement works in place, so it gets its own copy and all keeps the length to compare
    // with. A zero delimiter is swapped for 'a', because the zero byte is the terminator and not
    // part of the text.
    char* replaced = new_CharString(all);
    CharString_replace(replaced, delimiter == '\0' ? 'a' : delimiter, 'b');
    fuzzCheck(CharString_getLength(replaced) == CharString_getLength(all),
              "replacing keeps the length");
    free_CharString(replaced);
    free_CharString(formatted);
    free_CharString(joined);
    free_CharString(all);
    free_CharString(both);
}

// The numbers come unfiltered from the input: start and end lie between -128 and 127, may be
// reversed or lie past the text, and substring must still answer a part of it.
void checkCuts(const char* text, const char* prefix, const char* suffix, int start, int end,
               int position, char delimiter) {
    const int length = static_cast<int>(CharString_getLength(text));
    char* part = CharString_substring(text, start, end);
    fuzzCheck(CharString_contains(text, part), "a substring occurs in its text");
    free_CharString(part);
    // The result has no property checked here; the call is made for the sanitizers and the
    // allocation balance.
    free_CharString(CharString_between(text, prefix, suffix));
    char* trimmed = CharString_removeWhitespace(text);
    fuzzCheck(CharString_getLength(trimmed) <= static_cast<std::uint32_t>(length),
              "trimming never lengthens");
    free_CharString(trimmed);

    // Brings position into 0 to length, the end of the text included: with length 4, position 9
    // becomes 9 % 5 = 4.
    const int at = length == 0 ? 0 : position % (length + 1);
    const int skipped = CharString_skip(text, at, delimiter);
    fuzzCheck(skipped >= at && skipped <= length, "skip stays within the text");
    // An answer equal to length is accepted, so a text with no further delimiter passes.
    const int next = CharString_indexOfNext(text, at, delimiter);
    fuzzCheck(next >= at && next <= length, "indexOfNext stays within the text");
    char* token = CharString_token(text, at, delimiter);
    fuzzCheck(CharString_contains(text, token), "a token occurs in its text");
    free_CharString(token);

    free_CharString(CharString_basename(text));
    free_CharString(CharString_basename_using(text, delimiter));
    char* directory = CharString_dirname(text);
    fuzzCheck(CharString_getLength(directory) > 0, "a directory name is never empty");
    free_CharString(directory);
    // Unlike the base name call above, this one is not given a zero delimiter; '/' takes its
    // place.
    free_CharString(CharString_dirname_using(text, delimiter == '\0' ? '/' : delimiter));
}

void checkComparisons(const char* first, const char* second) {
    fuzzCheck(CharString_matches(first, first) != 0, "a text matches itself");
    fuzzCheck(CharString_matches(first, "*") != 0, "every text matches a star");
    // No answer can be predicted when an arbitrary text is the pattern, so the result is ignored.
    CharString_matches(first, second);
    fuzzCheck(CharString_compare(first, first) == 0, "a text equals itself");
    // Results of 3 and -5 pass, since 1 equals -(-1); equal texts must give 0 both ways.
    fuzzCheck(sign(CharString_compare(first, second)) == -sign(CharString_compare(second, first)),
              "comparison is antisymmetric");
    fuzzCheck(CharString_endsWith(first, first) && CharString_endsWith(first, ""),
              "a text ends with itself and with the empty text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // The calls must keep this order, as each takes the next byte. The signed cast makes negative
    // bounds reachable: byte 200 becomes -56.
    const int start = static_cast<std::int8_t>(input.takeByte());
    const int end = static_cast<std::int8_t>(input.takeByte());
    const int position = input.takeByte();
    const char delimiter = static_cast<char>(input.takeByte());
    const std::vector<std::string> texts = splitAtZeros(input.rest());
    // These pointers belong to the strings in texts, which therefore stays unchanged until the
    // checks are done.
    const char* first = texts[0].c_str();
    const char* second = texts[1].c_str();
    const char* third = texts[2].c_str();

    // Its destructor compares the counts on return, so each check below must free whatever it
    // obtains.
    CountedBalance balance;
    checkPath(first, second);
    checkJoins(first, second, third, delimiter);
    checkCuts(first, second, third, start, end, position, delimiter);
    checkComparisons(first, second);
    return 0;
}
