/*
 * Checks functions that copy, join, format, cut, search and compare NUL-terminated texts, take
 * path parts, match wildcards and measure UTF-8 sequences. Many tests walk a local table of cases
 * and pass each newly made text to take, which turns it into a std::string and releases it, so the
 * fixture finds its block count unchanged at teardown. Expected null answers are compared
 * directly, since they leave nothing to release. Wildcard matching is also compared with a small
 * recursive matcher over short words, and the last test judges calls by the outcome helpers while
 * their allocations fail.
 */
#include "AllocationSweep.h"
#include "BalancedTest.h"

#include <cstdarg>
#include <string>
#include <vector>

#include <corvane.core/CharString.h>

using namespace corvane::core::base;

namespace {

// A text that a test forgets to release is reported by the inherited TearDown, not at the line
// that made it.
class CharStringTest : public BalancedTest {
protected:
    // Takes over a new CharString, returns its content and releases it.
    static std::string take(char* text) {
        // EXPECT is needed here because the ASSERT macros return without a value and so cannot
        // stand in a function that returns a string.
        EXPECT_NE(nullptr, text);
        // Building a std::string from null is undefined, so null becomes a marker that matches
        // none of the expected texts and the caller's comparison fails too.
        std::string content = text ? text : "<null>";
        // The content was copied above, so the returned string outlives the block.
        free_CharString(text);
        return content;
    }
};

TEST_F(CharStringTest, CopiesAreNewAndNullStaysNull) {
    const char* original = "velorin";
    char* copy = new_CharString(original);
    char* other = CharString_copy(original);
    ASSERT_NE(nullptr, copy);
    // This compares addresses: a function that merely handed its argument back would still pass
    // the content checks below.
    EXPECT_NE(original, copy);
    EXPECT_STREQ(original, copy);
    EXPECT_STREQ(original, other);
    EXPECT_EQ(nullptr, free_CharString(copy));
    free_CharString(other);
    EXPECT_EQ(nullptr, new_CharString(nullptr));
    EXPECT_EQ(nullptr, CharString_copy(nullptr));
    EXPECT_EQ(nullptr, free_CharString(nullptr));
}

TEST_F(CharStringTest, LengthCountsBytesBeforeTheNul) {
    EXPECT_EQ(0u, CharString_getLength(""));
    EXPECT_EQ(5u, CharString_getLength("hello"));
    // The array holds a, b, NUL, c, d and a closing NUL; counting stops at the first NUL, giving
    // 2.
    EXPECT_EQ(2u, CharString_getLength("ab\0cd"));
}

TEST_F(CharStringTest, JoinsTwoAndThreeTexts) {
    EXPECT_EQ("foobar", take(CharString_cat2("foo", "bar")));
    EXPECT_EQ("", take(CharString_cat2("", "")));
    EXPECT_EQ("/usr/bin", take(CharString_cat3("/usr", "/", "bin")));
    EXPECT_EQ("x", take(CharString_cat3("", "x", "")));
}

TEST_F(CharStringTest, JoinsAnArrayWithADelimiter) {
    // No count is passed with the arrays, so the closing nullptr is what marks their end.
    const char* three[] = {"a", "b", "c", nullptr};
    const char* none[] = {nullptr};
    const char* one[] = {"only", nullptr};
    const char* empties[] = {"", "", nullptr};
    EXPECT_EQ("a,b,c", take(new_CharString_delimiter(three, ',')));
    EXPECT_EQ("", take(new_CharString_delimiter(none, ',')));
    EXPECT_EQ("only", take(new_CharString_delimiter(one, ',')));
    // Empty items still count: two of them need one delimiter between them, while one item or none
    // needs no delimiter.
    EXPECT_EQ(",", take(new_CharString_delimiter(empties, ',')));
}

// Formats twice from one argument list; both answers must be the full text.
char* formatTwice(std::string* firstAnswer, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // Both calls get the same va_list with no va_start in between. A list that a callee has read
    // with va_arg is indeterminate afterwards, so the second answer is right only if the formatter
    // reads from a copy of the list.
    char* first = new_CharString_format_valist(format, arguments);
    char* second = new_CharString_format_valist(format, arguments);
    va_end(arguments);
    *firstAnswer = first ? first : "<null>";
    free_CharString(first);
    // The second text passes to the caller, who must release it; the test below does so through
    // take.
    return second;
}

// The width is the length of the whole result. Width 9 takes 8 letters plus the digit 7, which is
// ten bytes with the NUL; width 10 needs one byte more and so crosses the limit.
TEST_F(CharStringTest, FormatsAroundTheFirstBufferSize) {
    struct Case {
        int width;
        const char* expected;
    } cases[] = {
        {9, "abcdefgh7"},   // fits the first attempt exactly
        {10, "abcdefghi7"}, // needs the second attempt
        {11, "abcdefghij7"},
    };
    const char* letters = "abcdefghij";
    for (const Case& c : cases) {
        std::string first;
        // The star in the format takes its precision from an int argument, here the width less one
        // for the digit.
        char* second = formatTwice(&first, "%.*s%d", c.width - 1, letters, 7);
        EXPECT_EQ(c.expected, first) << "width " << c.width;
        EXPECT_EQ(c.expected, take(second)) << "width " << c.width << ", list reused";
    }
}

TEST_F(CharStringTest, FormatsLongTextsFromManyArguments) {
    std::string longWord(1000, 'w');
    std::string expected = longWord + "|42|-3|x|2.50";
    // The result has 1000 letters and 13 more characters. The word goes in as c_str() because %s
    // reads a char pointer from the argument list, not a std::string.
    EXPECT_EQ(expected, take(new_CharString_format_args("%s|%u|%d|%c|%.2f", longWord.c_str(), 42u,
                                                        -3, 'x', 2.5)));
    EXPECT_EQ("", take(new_CharString_format_args("%s", "")));
}

TEST_F(CharStringTest, ReplaceWorksInPlace) {
    // This must be an array, as the replacement writes into its argument and writing to a string
    // literal is undefined.
    char text[] = "a/b/c";
    CharString_replace(text, '/', '\\');
    EXPECT_STREQ("a\\b\\c", text);
    CharString_replace(text, 'z', 'y');
    EXPECT_STREQ("a\\b\\c", text);
}

TEST_F(CharStringTest, BetweenFindsTheEnclosedPart) {
    EXPECT_EQ("b", take(CharString_between("a(b)c", "(", ")")));
    // The first closing mark, at index 1, stands before the opening one at index 3, so only a
    // closing mark after the opening one counts.
    EXPECT_EQ("z", take(CharString_between("x)y(z)w", "(", ")")));
    EXPECT_EQ("", take(CharString_between("a()c", "(", ")")));
    EXPECT_EQ("b", take(CharString_between("<<b>>", "<<", ">>")));
    // An empty closing mark is refused with null, unlike an empty enclosed part, which gives an
    // empty text.
    EXPECT_EQ(nullptr, CharString_between("a(b)c", "(", ""));
    EXPECT_EQ(nullptr, CharString_between("abc(", "(", ")"));
    EXPECT_EQ(nullptr, CharString_between("abc", "(", ")"));
    EXPECT_EQ(nullptr, CharString_between("a(bc", "(", ")"));
}

// The first case is cut at the line feed to "  ab c \t" and then trimmed at both ends, which keeps
// the inner blank. A carriage return is not trimmed, so "\t x\r\n" gives "x\r".
TEST_F(CharStringTest, RemovesWhitespaceAndCutsAtTheFirstLineFeed) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"  ab c \t\nrest", "ab c"}, {"   ", ""},      {"", ""},
        {"\t x\r\n", "x\r"},         {"word", "word"}, {"\nafter", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, take(CharString_removeWhitespace(c.text))) << '"' << c.text << '"';
    }
}

// Both ends are inclusive indexes: 1 to 3 of "hello" is "ell". Reversed ends are swapped, and -5
// to 99 is narrowed to 0 to 4. A range wholly past the end gives an empty text, not null.
TEST_F(CharStringTest, SubstringNormalisesItsRange) {
    struct Case {
        const char* text;
        int start;
        int end;
        const char* expected;
    } cases[] = {
        {"hello", 1, 3, "ell"}, {"hello", 3, 1, "ell"}, {"hello", -5, 99, "hello"},
        {"hello", 4, 4, "o"},   {"hello", 7, 9, ""},    {"", 0, 0, ""},
        {"", -3, 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, take(CharString_substring(c.text, c.start, c.end)))
            << c.text << " " << c.start << ".." << c.end;
    }
}

TEST_F(CharStringTest, SkipsAndFindsBytes) {
    EXPECT_EQ(2, CharString_skip(",,ab", 0, ','));
    EXPECT_EQ(3, CharString_skip(",,ab", 3, ','));
    EXPECT_EQ(3, CharString_skip(",,,", 0, ','));
    // A byte that is not found answers the length of the text, here 2, rather than a negative
    // number.
    EXPECT_EQ(2, CharString_indexOfNext("ab", 0, ','));
    EXPECT_EQ(1, CharString_indexOfNext("a,b,c", 0, ','));
    EXPECT_EQ(3, CharString_indexOfNext("a,b,c", 2, ','));
}

// The position need not be the start of a token: in ",,ab,c" position 3 is the b, so the token is
// just "b", while position 4 is a delimiter that is skipped to reach "c".
TEST_F(CharStringTest, TokensSkipLeadingDelimiters) {
    struct Case {
        const char* text;
        int position;
        const char* expected;
    } cases[] = {
        {",,ab,c", 0, "ab"}, {",,ab,c", 4, "c"}, {",,ab,c", 3, "b"}, {"single", 0, "single"},
        {"ab,,", 2, ""}, // nothing left: empty, not the last delimiter
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, take(CharString_token(c.text, c.position, ',')))
            << c.text << " from " << c.position;
    }
}

TEST_F(CharStringTest, BasenameIsTheLastNonEmptyComponent) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"a/b/", "b"},
        {"/usr/bin/velorin2html", "velorin2html"},
        {"name", "name"},
        {"//a//", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, take(CharString_basename_using(c.path, '/'))) << c.path;
        EXPECT_EQ(c.expected, take(CharString_basename(c.path))) << c.path;
    }
    EXPECT_EQ("b", take(CharString_basename_using("c:\\a\\b", '\\')));
    // A path made only of delimiters has no component to name, and the answer is null rather than
    // an empty text.
    EXPECT_EQ(nullptr, CharString_basename_using("/", '/'));
    EXPECT_EQ(nullptr, CharString_basename_using("///", '/'));
    EXPECT_EQ(nullptr, CharString_basename(""));
}

// Trailing delimiters go before the last component is dropped, so "a/b/" gives "a". Only one
// delimiter is removed ahead of that component, hence "a/" for "a//b". A bare name gives "." and a
// path directly under the root gives "/".
TEST_F(CharStringTest, DirnameIsTheDirectoryPart) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/a/b", "/a"},
        {"a/b/", "a"},
        {"/a", "/"},
        {"abc", "."},
        {"//", "/"},
        {"a//b", "a/"},
        {"", "."},
        {"/", "/"},
        {"a", "."},
        {"./x", "."},
        {"bin/velorin2html", "bin"},
        {"/usr/local/bin/", "/usr/local"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, take(CharString_dirname_using(c.path, '/'))) << c.path;
        EXPECT_EQ(c.expected, take(CharString_dirname(c.path))) << c.path;
    }
    EXPECT_EQ("a\\b", take(CharString_dirname_using("a\\b\\c", '\\')));
}

// The flags are compared with exactly 0 or 1, so another nonzero answer would fail. An empty part
// counts as contained, leading and ending in every text tried, even the empty one.
TEST_F(CharStringTest, ContainsStartsWithEndsWith) {
    struct Case {
        const char* text;
        const char* part;
        corvane::core::bool32 contains;
        corvane::core::bool32 startsWith;
        corvane::core::bool32 endsWith;
    } cases[] = {
        {"abc", "abc", 1, 1, 1}, {"abc", "", 1, 1, 1},   {"bc", "abc", 0, 0, 0},
        {"abc", "bc", 1, 0, 1},  {"abc", "ab", 1, 1, 0}, {"abc", "b", 1, 0, 0},
        {"", "", 1, 1, 1},       {"", "x", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.contains, CharString_contains(c.text, c.part)) << c.text << " / " << c.part;
        EXPECT_EQ(c.startsWith, CharString_startsWith(c.text, c.part)) << c.text << " / " << c.part;
        EXPECT_EQ(c.endsWith, CharString_endsWith(c.text, c.part)) << c.text << " / " << c.part;
    }
}

// A text that ends first is accepted if the next pattern character is a star or a question mark,
// whatever follows it. That is why "a" matches "a?x", while "ab" does not match "a?b", where a
// literal b is next.
TEST_F(CharStringTest, MatchesWildcards) {
    struct Case {
        const char* text;
        const char* pattern;
        corvane::core::bool32 expected;
    } cases[] = {
        {"ab", "a*", 1},
        {"ab", "a?", 1},
        {"a", "a*", 1},
        {"ab", "ab?", 1},
        {"abc", "ab", 0},
        {"", "x", 0},
        {"", "", 1},
        {"", "*", 1},
        {"abc", "*", 1},
        {"abc", "a*c", 1},
        {"abc", "a*b", 0},
        {"abcbc", "a*bc", 1},
        {"aa", "*a", 1},
        {"ab", "*bx", 0},
        {"x.css", "*.css", 1},
        {"x.cs", "*.css", 0},
        {"abc", "a**c", 1},
        {"abc", "?b?", 1},
        {"abc", "??", 0},
        {"ab", "a?b", 0},
        // An earlier star reaches the end of the text before a later "*".
        {"aa", "*a*aa", 1},
        {"a", "*b", 0},
        {"ba", "*a*b", 1},
        {"a", "a?x", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, CharString_matches(c.text, c.pattern))
            << c.text << " ~ " << c.pattern;
    }
}

// The matching rule written as plainly as it reads, to compare against.
bool matchesByRule(const char* text, const char* pattern) {
    for (; *text != '\0'; ++text, ++pattern) {
        if (*pattern == '*') {
            // A run of stars means the same as one star, so it is skipped whole.
            while (*pattern == '*') {
                ++pattern;
            }
            // The star is tried against every possible length by matching the remaining pattern at
            // each later point of the text. The loop is left only by returning, so a star never
            // reaches the literal comparison below.
            for (const char* rest = text;; ++rest) {
                if (matchesByRule(rest, pattern)) {
                    return true;
                }
                // The end is tested after the attempt, so the empty rest of the text is tried as
                // well.
                if (*rest == '\0') {
                    return false;
                }
            }
        }
        if (*pattern == '\0' || (*pattern != '?' && *pattern != *text)) {
            return false;
        }
    }
    // Only the next pattern character is looked at. For "aa" and "*a*aa", the first star can take
    // one letter and the a the other; the text then ends at the second star, and the match holds
    // although "aa" is still unread.
    return *pattern == '\0' || *pattern == '?' || *pattern == '*';
}

// Every text over {a, b} and every pattern over {a, b, ?, *} up to length.
void allWords(const std::string& alphabet, std::size_t length, std::vector<std::string>& words) {
    // The list is its own work queue: it starts with the empty word, and each word shorter than
    // the limit appends its extensions, until only full-length words remain. Up to length 4, two
    // letters give 1+2+4+8+16 = 31 words and four give 341.
    words.assign(1, "");
    for (std::size_t from = 0; from < words.size(); ++from) {
        if (words[from].size() < length) {
            for (char c : alphabet) {
                words.push_back(words[from] + c);
            }
        }
    }
}

TEST_F(CharStringTest, MatchesFollowsTheRecursiveRuleOnAllShortWords) {
    std::vector<std::string> texts;
    std::vector<std::string> patterns;
    allWords("ab", 4, texts);
    allWords("ab?*", 4, patterns);
    for (const std::string& text : texts) {
        for (const std::string& pattern : patterns) {
            // ASSERT stops at the first mismatch, which keeps a broken matcher from reporting
            // thousands of the 31 times 341 pairs.
            ASSERT_EQ(matchesByRule(text.c_str(), pattern.c_str()) ? 1 : 0,
                      CharString_matches(text.c_str(), pattern.c_str()))
                << text << " ~ " << pattern;
        }
    }
}

TEST_F(CharStringTest, ManyStarsDoNotBacktrackWithoutEnd) {
    // The expected answers are written out instead of asked of matchesByRule, whose nested retries
    // at each star would multiply beyond use at this length.
    std::string text(60, 'a');
    // A final "c" that no literal of the pattern can take leaves every one of
    // the many ways to place the stars failing; the plain letters alone run
    // out at a star, which the end rule accepts.
    EXPECT_EQ(0, CharString_matches((text + "c").c_str(), "*a*a*a*a*a*a*a*a*a*a*b"));
    EXPECT_EQ(1, CharString_matches(text.c_str(), "*a*a*a*a*a*a*a*a*a*a*b"));
    EXPECT_EQ(1, CharString_matches((text + "b").c_str(), "*a*a*a*a*a*a*a*a*a*a*b"));
}

// The answer is the difference of the first bytes that differ, with the NUL taking part: "ab"
// against "abc" is 0 - 'c'. The table checks the exact value, not just the sign.
TEST_F(CharStringTest, CompareOrdersBySignedBytes) {
    struct Case {
        const char* first;
        const char* second;
        int expected;
    } cases[] = {
        {"ab", "abc", -'c'}, {"abc", "ab", 'c'}, {"b", "a", 1},
        {"same", "same", 0}, {"", "", 0},        {"a", "b", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, CharString_compare(c.first, c.second))
            << c.first << " vs " << c.second;
    }
    // As a signed byte 0xe9 is -23, and -23 less 101 for 'e' is negative; unsigned bytes would
    // give 233 - 101 and the opposite order.
    EXPECT_LT(CharString_compare("\xe9t\xe9", "ete"), 0) << "bytes above 127 order before ASCII";
}

// Zero stands for both a malformed sequence and one cut short by the available count. An overlong
// form is a value that fits fewer bytes: c1 bf would be U+007F, and e0 9f bf would be U+07FF.
TEST_F(CharStringTest, Utf8SequenceLengthAcceptsOnlyWellFormedSequences) {
    struct Case {
        const char* bytes;
        long available;
        int length;
    };
    const Case cases[] = {
        {"a", 1, 1},
        {"", 0, 0},
        {"\xc3\xa9", 2, 2},         // e acute
        {"\xc3\xa9", 1, 0},         // cut short
        {"\xc1\xbf", 2, 0},         // overlong two-byte form
        {"\xc2\x80", 2, 2},         // the first two-byte character
        {"\x80", 1, 0},             // a continuation byte alone
        {"\xe3\x80\x80", 3, 3},     // ideographic space
        {"\xe0\x9f\xbf", 3, 0},     // overlong three-byte form
        {"\xe0\xa0\x80", 3, 3},     // the first three-byte character
        {"\xed\x9f\xbf", 3, 3},     // just below the surrogates
        {"\xed\xa0\x80", 3, 0},     // a surrogate
        {"\xe2\x28\xa1", 3, 0},     // a second byte that continues nothing
        {"\xe2\x82\x28", 3, 0},     // a third byte that continues nothing
        {"\xf0\x9f\x98\x80", 4, 4}, // an emoji
        {"\xf0\x8f\xbf\xbf", 4, 0}, // overlong four-byte form
        {"\xf4\x8f\xbf\xbf", 4, 4}, // U+10FFFF
        {"\xf4\x90\x80\x80", 4, 0}, // past U+10FFFF
        {"\xf5\x80\x80\x80", 4, 0}, // a lead byte no character has
        {"\xf0\x9f\x98\x80", 3, 0}, // cut short by the bytes available
    };
    for (const Case& c : cases) {
        // The first byte goes through unsigned char so that the message shows 0 to 255 rather than
        // a negative number where char is signed.
        EXPECT_EQ(c.length, CharString_getUtf8SequenceLength(c.bytes, c.available))
            << "bytes of length " << c.available << " starting with "
            << static_cast<int>(static_cast<unsigned char>(c.bytes[0]));
    }
}

// Every function that makes a text answers it whole or null, whichever of
// its requests fails, and keeps nothing.
TEST_F(CharStringTest, ShortMemoryAnswersNullAndKeepsNothing) {
    // These are static so that the lambdas can use them without capturing; automatic locals could
    // not be named there with an empty capture list.
    static const char* const items[] = {"a", "b", "c", nullptr};
    static const std::string longWord(100, 'w');
    sweepAllocatingCalls({
        {"copy", [] { return textOutcome(new_CharString("velorin"), "velorin"); }},
        {"cat2", [] { return textOutcome(CharString_cat2("foo", "bar"), "foobar"); }},
        {"cat3", [] { return textOutcome(CharString_cat3("/usr", "/", "bin"), "/usr/bin"); }},
        {"delimiter", [] { return textOutcome(new_CharString_delimiter(items, ','), "a,b,c"); }},
        {"short format",
         [] { return textOutcome(new_CharString_format_args("%d-%s", 7, "x"), "7-x"); }},
        {"long format",
         [] {
             // The 103 characters are far more than the nine that fit the first formatting
             // attempt, so this entry covers the second attempt too.
             return textOutcome(new_CharString_format_args("%s|%d", longWord.c_str(), 42),
                                longWord + "|42");
         }},
        {"between", [] { return textOutcome(CharString_between("<<x>>", "<<", ">>"), "x"); }},
        {"removeWhitespace",
         [] { return textOutcome(CharString_removeWhitespace(" \ta b \nc"), "a b"); }},
        {"substring", [] { return textOutcome(CharString_substring("velorin", 1, 3), "elo"); }},
        {"token", [] { return textOutcome(CharString_token(",,a,b", 0, ','), "a"); }},
        {"basename", [] { return textOutcome(CharString_basename_using("/a/b/", '/'), "b"); }},
        {"dirname", [] { return textOutcome(CharString_dirname_using("/a/b", '/'), "/a"); }},
        {"dirname of a bare name",
         [] { return textOutcome(CharString_dirname_using("abc", '/'), "."); }},
        {"matches", [] { return outcomeOf(CharString_matches("guide.vel", "*.v?l") != 0, true); }},
    });
}

} // namespace
