// Tests of the core string: construction and cuts, whitespace handling, the
// queries, and the fixed message of each unimplemented operation.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdString.h>
#include <corvane.core.adt/IObject.h>
#include <corvane.core/CRuntime.h>

#include "CoreTestObjects.h"

namespace {

using corvane::core::adt::IObject_free;
using namespace corvane::core::adt::std;

using StdStringTest = BalancedTest;

// Text and length of a string answered by an operation; releases it.
::std::string take(IString* string, int* length = nullptr) {
    ::std::string text = string->getChars(string);
    // The length is read, and the text above copied, before `free`, because neither can be asked
    // of the string afterwards. Callers that only need the text leave the pointer out.
    if (length) {
        *length = string->getLength(string);
    }
    EXPECT_EQ(nullptr, string->free(string));
    return text;
}

TEST_F(StdStringTest, ConstructionCopiesTheText) {
    char source[] = "hello";
    StdString* string = new_StdString(source);
    // Changing the source after construction shows that the string holds its own copy: it must
    // still read "hello" and keep its data at another address.
    source[0] = 'j';
    EXPECT_STREQ("hello", string->data);
    EXPECT_EQ(5, string->length);
    EXPECT_NE(source, string->data);
    // Releases the string through the generic object call instead of free_StdString, so its object
    // record must lead to the right release function.
    EXPECT_EQ(nullptr, IObject_free(string));

    StdString* empty = new_StdString("");
    EXPECT_EQ(0, empty->length);
    EXPECT_STREQ("", empty->data);
    free_StdString(empty);

    IString* made = StdADTFactory_createString("made");
    EXPECT_STREQ("made", made->getChars(made));
    made->free(made);
}

TEST_F(StdStringTest, StartLengthKeepsOnlyBytesThatExist) {
    const struct {
        const char* text;
        long start;
        long length;
        const char* expected;
    } cases[] = {{"abc", 1, 10, "bc"}, {"abc", 5, 2, ""},  {"abc", 0, 3, "abc"},
                 {"abc", 3, 1, ""},    {"abc", 1, 1, "b"}, {"abc", 0, 0, ""},
                 {"abc", -1, 2, ""},   {"abc", 1, -4, ""}, {"", 0, 5, ""}};
    for (const auto& c : cases) {
        // The cut is limited to what the text holds: from start 1, "abc" has two bytes left, so a
        // length of 10 gives "bc". A start at or past the end gives an empty string, and so does a
        // negative start or length; neither is moved to the nearest valid value.
        StdString* cut = new_StdString_start_length(c.text, c.start, c.length);
        EXPECT_STREQ(c.expected, cut->data) << c.text << " " << c.start << " " << c.length;
        // The stored length must count the bytes kept, not the length asked for.
        EXPECT_EQ(static_cast<long>(::std::string(c.expected).size()), cut->length);
        free_StdString(cut);
    }
}

TEST_F(StdStringTest, BytesOfAKnownLengthNeedNoNul) {
    // The array has no terminator, so the constructor must rely on the count and add its own NUL.
    // A count of 2 gives "ab", and a negative count gives an empty string instead of a read.
    const char run[] = {'a', 'b', 'c', 'd'};
    const struct {
        long count;
        const char* expected;
    } cases[] = {{4, "abcd"}, {2, "ab"}, {0, ""}, {-1, ""}};
    for (const auto& c : cases) {
        StdString* made = new_StdString_bytes(run, c.count);
        EXPECT_STREQ(c.expected, made->data) << c.count;
        EXPECT_EQ(static_cast<long>(::std::string(c.expected).size()), made->length);
        free_StdString(made);
    }
}

TEST_F(StdStringTest, CopyAndSubstringAnswerNewStrings) {
    IString* string = StdADTFactory_createString("corvane");
    int length = 0;
    EXPECT_EQ("corvane", take(string->copy(string), &length));
    EXPECT_EQ(7, length);
    // The arguments are a start and a length, not an end: from index 2, three bytes of "corvane"
    // are "rva". From index 5 only two remain, so a length of 100 gives "ne".
    EXPECT_EQ("rva", take(string->substring(string, 2, 3), &length));
    EXPECT_EQ(3, length);
    EXPECT_EQ("ne", take(string->substring(string, 5, 100)));
    string->free(string);
}

TEST_F(StdStringTest, WhitespaceIsTabLineFeedAndSpaceOnly) {
    const struct {
        const char* text;
        const char* trimmed;
        const char* stripped;
    } cases[] = {{"\t\n ", "", ""},
                 {"a b\tc", "a b\tc", "abc"},
                 {"  x y \n", "x y", "xy"},
                 {"\rab\r", "\rab\r", "\rab\r"},
                 {"", "", ""},
                 {" a", "a", "a"}};
    for (const auto& c : cases) {
        IString* string = StdADTFactory_createString(c.text);
        // Starts at -1 so that a length left unset could not pass for the valid 0 of an empty
        // result.
        int length = -1;
        // `trim` cuts at both ends and keeps inner whitespace, while `removeWhitespace` drops it
        // everywhere: "  x y \n" gives "x y" and "xy". Both answer new strings, so the second call
        // still works on the full text.
        EXPECT_EQ(c.trimmed, take(string->trim(string), &length)) << '"' << c.text << '"';
        EXPECT_EQ(static_cast<int>(::std::string(c.trimmed).size()), length);
        EXPECT_EQ(c.stripped, take(string->removeWhitespace(string), &length))
            << '"' << c.text << '"';
        EXPECT_EQ(static_cast<int>(::std::string(c.stripped).size()), length);
        string->free(string);
    }
}

TEST_F(StdStringTest, QueriesAnswerOnTheBytes) {
    IString* abc = StdADTFactory_createString("abc");
    EXPECT_EQ('a', abc->charAt(abc, 0));
    EXPECT_EQ('c', abc->charAt(abc, 2));
    // Out-of-range indices answer -1 as a char. The cast keeps the comparison valid whether the
    // platform's char is signed or unsigned.
    EXPECT_EQ(static_cast<char>(-1), abc->charAt(abc, 3));
    EXPECT_EQ(static_cast<char>(-1), abc->charAt(abc, -1));

    const struct {
        const char* text;
        int starts;
        int ends;
        int contains;
    } cases[] = {{"abc", 1, 1, 1},  {"bc", 0, 1, 1}, {"", 1, 1, 1},    {"ab", 1, 0, 1},
                 {"abcd", 0, 0, 0}, {"x", 0, 0, 0},  {"zabc", 0, 0, 0}};
    // The empty text matches in all three queries, and a text longer than the string matches in
    // none. "zabc" guards the direction of the test: it contains "abc", but the string does not
    // contain it. Null is answered with 0 below.
    for (const auto& c : cases) {
        EXPECT_EQ(c.starts, abc->startsWith(abc, c.text)) << c.text;
        EXPECT_EQ(c.ends, abc->endsWith(abc, c.text)) << c.text;
        EXPECT_EQ(c.contains, abc->contains(abc, c.text)) << c.text;
    }
    EXPECT_EQ(0, abc->startsWith(abc, nullptr));
    EXPECT_EQ(0, abc->endsWith(abc, nullptr));
    EXPECT_EQ(0, abc->contains(abc, nullptr));

    EXPECT_EQ(0, abc->compare(abc, "abc"));
    // The sign carries the meaning, so the exact difference is not checked. A string that extends
    // the other one compares greater, as "abc" does against "ab".
    EXPECT_LT(abc->compare(abc, "abd"), 0);
    EXPECT_GT(abc->compare(abc, "ab"), 0);
    abc->free(abc);
}

using StdStringDeathTest = BalancedTest;

TEST_F(StdStringDeathTest, UnimplementedOperationsAbortWithTheirMessage) {
    // Created once for all the rows. A death test runs its statement in a child process, so the
    // abort ends that child while this string stays usable in the parent and is freed after the
    // loop.
    IString* s = StdADTFactory_createString("a/b");
    const struct {
        const char* message;
        ::std::function<void()> call;
    } cases[] = {
        {"corvane::core::adt::std::StdString_between unimplemented\n",
         [s] { s->between(s, "a", "b"); }},
        {"corvane::core::adt::std::StdString_token unimplemented\n", [s] { s->token(s, 0, "/"); }},
        {"corvane::core::adt::std::StdString_basename unimplemented\n",
         [s] { s->basename(s, '/'); }},
        {"corvane::core::adt::std::StdString_dirname unimplemented\n", [s] { s->dirname(s, '/'); }},
        {"corvane::core::adt::std::StdString_matches unimplemented\n", [s] { s->matches(s, "*"); }},
        {"corvane::core::adt::std::StdString_indexOfNext unimplemented\n",
         [s] { s->indexOfNext(s, 0, "/"); }}};
    for (const auto& c : cases) {
        // The whole of standard error is the one fixed line.
        EXPECT_DEATH(c.call(), "^" + ::std::string(c.message) + "$") << c.message;
    }
    s->free(s);
}

} // namespace
