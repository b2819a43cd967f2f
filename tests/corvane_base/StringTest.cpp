/*
 * Exercises String and its formatted variant FormattedString, mostly through tables of inputs and
 * expected texts. Operations such as trim, substring, clone and htmlEncode leave their source
 * unchanged and hand out a new String, which the tests take into Owned so that it is released even
 * when a check fails. Positions outside the text throw an exception by pointer, read through
 * indexThrownBy. The last tests cover formatting, where texts around the size of the first buffer
 * matter most.
 */
#include <corvane/FormattedString.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>

#include "BalancedTest.h"
#include "IndexThrown.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

using corvane::Object;
using corvane::base::FormattedString;
using corvane::base::String;
using corvane::base::StringBuffer;

namespace {

// Owns a String handed out by the code under test.
using Owned = std::unique_ptr<String>;

} // namespace

using StringText = BalancedTest;

TEST_F(StringText, EmptyStringsAreEmptyAndOnlyWhitespace) {
    // A typed null pointer selects the constructor for C strings, which must treat it as an empty
    // text.
    const char* none = nullptr;
    String byDefault;
    String fromEmpty("");
    String fromNull(none);
    const String* empties[] = {&byDefault, &fromEmpty, &fromNull, &String::emptyString()};
    for (const String* s : empties) {
        EXPECT_EQ(0, s->getLength());
        EXPECT_TRUE(s->isEmpty());
        EXPECT_TRUE(s->isOnlyWhitespace());
        ASSERT_NE(nullptr, s->getChars());
        EXPECT_STREQ("", s->getChars());
        // On char pointers EXPECT_EQ compares addresses, so both getters must answer the same
        // storage.
        EXPECT_EQ(s->getChars(), s->getBytes());
    }
    // Every call must return the same shared object, not a fresh one.
    EXPECT_EQ(&String::emptyString(), &String::emptyString());
}

TEST_F(StringText, ConstructorsMakeTheirText) {
    // The temporary String lives until the end of the whole statement, so the pointer from
    // getChars is still valid during the comparison.
    EXPECT_STREQ("x", String('x').getChars());
    EXPECT_STREQ("-42", String(-42).getChars());
    // The smallest int has no positive counterpart, so printing it by negating first would
    // overflow.
    EXPECT_STREQ("-2147483648", String(INT_MIN).getChars());
    // The numbers are start and count: from index 2, three characters give "cde".
    EXPECT_STREQ("cde", String("abcdef", 2, 3).getChars());
    EXPECT_STREQ("bc", String("abc", 1, 10).getChars()) << "stops at the end of the text";
    EXPECT_EQ(2, String("abc", 1, 10).getLength());
    // A start beyond the end of the text gives an empty String rather than an exception.
    EXPECT_STREQ("", String("abc", 5, 2).getChars());
    // The bytes of a line split off a larger text: no NUL ends them.
    const char unterminated[] = {'l', 'i', 'n', 'e', '\n', 'n', 'e', 'x', 't'};
    // Only the first 4 of the 9 bytes are taken, and the String adds its own NUL after them.
    const String line(unterminated, 4, String::NoZeroByte());
    EXPECT_STREQ("line", line.getChars());
    EXPECT_EQ(4, line.getLength());
    EXPECT_STREQ("", String(unterminated, 0, String::NoZeroByte()).getChars());
    // A negative count is treated as zero.
    EXPECT_EQ(0, String(unterminated, -3, String::NoZeroByte()).getLength());

    String original("copy me");
    String copied(original);
    EXPECT_STREQ("copy me", copied.getChars());
    EXPECT_NE(original.getChars(), copied.getChars()) << "a copy shares the characters";
}

TEST_F(StringText, LengthAndWhitespaceCountBytes) {
    EXPECT_EQ(5, String("a\tb\nc").getLength());
    EXPECT_TRUE(String(" \t\n ").isOnlyWhitespace());
    EXPECT_FALSE(String("\r").isOnlyWhitespace()) << "carriage return is not whitespace";
    EXPECT_FALSE(String("  x ").isOnlyWhitespace());
}

TEST_F(StringText, CharAtAndSubstringCheckTheirRange) {
    String abc("abc");
    EXPECT_EQ('a', abc.charAt(0));
    EXPECT_EQ('c', abc.charAt(2));
    EXPECT_EQ(3, indexThrownBy([&] { abc.charAt(3); }));
    EXPECT_EQ(-1, indexThrownBy([&] { abc.charAt(-1); }));

    // The end is inclusive: 1 to 1 is the single character "b", and 0 to 2 is the whole text. An
    // end just before the start, as in 2 to 1, gives an empty String.
    struct Case {
        long start, end;
        const char* expected;
    } cases[] = {{1, 1, "b"}, {0, 2, "abc"}, {2, 1, ""}, {1, 2, "bc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        Owned part(abc.substring(c.start, c.end));
        EXPECT_STREQ(c.expected, part->getChars());
    }
    // The exception names the bound that is out of range, here the end. The delete runs only if a
    // String is returned after all, so a failing test does not leak it.
    EXPECT_EQ(3, indexThrownBy([&] { delete abc.substring(0, 3); }));
    EXPECT_EQ(-1, indexThrownBy([&] { delete abc.substring(-1, 1); }));
    // In an empty text no index exists, so even 0 to 0 is refused.
    EXPECT_EQ(0, indexThrownBy([&] { delete String("").substring(0, 0); }));
}

TEST_F(StringText, TrimAndRemoveWhitespaceLeaveTheReceiverAlone) {
    // Trimming touches only the ends, so "  a b" keeps its inner space, while removeWhitespace
    // drops that too. A carriage return survives both.
    struct Case {
        const char* text;
        const char* trimmed;
        const char* squeezed;
    } cases[] = {
        {"  a b\t\n", "a b", "ab"},
        {"\r", "\r", "\r"},
        {" \t\n", "", ""},
        {"", "", ""},
        {"x", "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        String text(c.text);
        Owned trimmed(text.trim());
        Owned squeezed(text.removeWhitespace());
        EXPECT_STREQ(c.trimmed, trimmed->getChars());
        EXPECT_STREQ(c.squeezed, squeezed->getChars());
        EXPECT_STREQ(c.text, text.getChars());
    }
}

TEST_F(StringText, ComparesBytes) {
    // Only the sign of the result is fixed. A text that is the beginning of another sorts before
    // it.
    EXPECT_LT(String("ab").compareTo(String("abc")), 0);
    EXPECT_GT(String("b").compareTo(String("a")), 0);
    EXPECT_EQ(0, String("same").compareTo(String("same")));
    const String* none = nullptr;
    // A null String compares like an empty one: equal to "" and smaller than "a".
    EXPECT_EQ(0, String("").compareTo(none));
    EXPECT_GT(String("a").compareTo(none), 0);
    EXPECT_TRUE(String("same").contentEquals(String("same")));
    EXPECT_FALSE(String("same").contentEquals(String("Same")));
}

TEST_F(StringText, EqualsOnlyStringsOfTheSameText) {
    String text("abc");
    StringBuffer buffer;
    buffer.append("abc");
    FormattedString formatted("%s", "abc");
    const Object* none = nullptr;

    EXPECT_TRUE(text.equals(String("abc")));
    EXPECT_FALSE(text.equals(String("abd")));
    // The same characters in a StringBuffer are not enough; the other object has to be a String,
    // which a FormattedString also counts as. The casts select the overload for Object.
    EXPECT_FALSE(text.equals(static_cast<const Object&>(buffer)));
    EXPECT_TRUE(text.equals(static_cast<const Object&>(formatted)));
    EXPECT_TRUE(text.equals(static_cast<const Object*>(&formatted)));
    EXPECT_FALSE(text.equals(none));
}

TEST_F(StringText, ContainsStartsWithAndEndsWith) {
    // An empty part matches everywhere. Parts longer than the text, such as "xabcdef", must be
    // rejected without looking before its first byte or past its last.
    String text("abcdef");
    struct Case {
        const char* part;
        bool contains, starts, ends;
    } cases[] = {
        {"", true, true, true},           {"abcdef", true, true, true},
        {"abc", true, true, false},       {"def", true, false, true},
        {"cd", true, false, false},       {"xabcdef", false, false, false},
        {"abcdefg", false, false, false}, {"fed", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(c.contains, text.contains(String(c.part)));
        EXPECT_EQ(c.starts, text.startsWith(String(c.part)));
        EXPECT_EQ(c.ends, text.endsWith(String(c.part)));
    }
}

TEST_F(StringText, CloneAndAsStringHandOutIndependentCopies) {
    // A plain pointer, because the original is deleted in the middle of the test to show that the
    // copies do not depend on it.
    String* original = new String("kept");
    Owned cloned(original->clone());
    Owned asString(original->asString());
    EXPECT_NE(original, cloned.get());
    EXPECT_NE(cloned.get(), asString.get());
    delete original;
    EXPECT_STREQ("kept", cloned->getChars());
    EXPECT_STREQ("kept", asString->getChars());

    corvane::ICloneable* asInterface = asString.get();
    // Cloning through the interface must still produce a full String, which the dynamic_cast below
    // confirms.
    std::unique_ptr<corvane::ICloneable> again(asInterface->clone());
    EXPECT_STREQ("kept", dynamic_cast<String*>(again.get())->getChars());
}

TEST_F(StringText, HtmlEncodeEscapesOnlyAngleBrackets) {
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {{"a<b>&c", "a&lt;b&gt;&c"},
                 {"", ""},
                 {"<<>>", "&lt;&lt;&gt;&gt;"},
                 {"plain", "plain"},
                 {"<start", "&lt;start"},
                 {"end>", "end&gt;"},
                 {">", "&gt;"},
                 {"\xc3\xa9 > \xff<", "\xc3\xa9 &gt; \xff&lt;"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Owned encoded(String::htmlEncode(String(c.text)));
        EXPECT_STREQ(c.encoded, encoded->getChars());
    }
}

using FormattedText = BalancedTest;

// The first formatting pass has room for 9 bytes and the NUL; longer texts
// take a second pass into a buffer of their exact size.
TEST_F(FormattedText, KeepsEveryByteAroundTheFirstBufferSize) {
    // Length 9 is the last that fits the first pass and 10 the first that needs the second; 0
    // checks that an empty result is accepted.
    for (size_t length : {0, 1, 8, 9, 10, 11, 12, 255, 256, 5000}) {
        SCOPED_TRACE(length);
        std::string argument(length, 'x');
        if (length > 0) {
            // A different last character shows whether the final byte was cut off or overwritten.
            argument.back() = 'z';
        }
        FormattedString formatted("%s", argument.c_str());
        EXPECT_EQ(static_cast<long>(length), formatted.getLength());
        EXPECT_EQ(argument, formatted.getChars());
    }
}

TEST_F(FormattedText, ExpandsEveryArgumentOnTheSecondPass) {
    // The result has 13 characters, so a second pass is needed, and it must read the arguments
    // from the first one again. Continuing where the first pass stopped would print wrong values.
    FormattedString formatted("%s=%d, %c%s", "answer", 42, '!', "!");
    EXPECT_STREQ("answer=42, !!", formatted.getChars());
    // With no arguments the format is still interpreted, so the doubled percent sign becomes one.
    FormattedString literalPercent("100%%");
    EXPECT_STREQ("100%", literalPercent.getChars());
}
