/*
 * Exercises StringBuffer, a growing text that is edited in place, by checking its characters,
 * length and capacity after an edit. Most tests start from a buffer made by holding, change it and
 * compare it with a literal. Refused edits throw exceptions by pointer; bad positions are read
 * through indexThrownBy, and the text is then checked to be unchanged. Growth beyond practical
 * sizes is tested through the static grownCapacity alone, without building such texts. Strings
 * from asString and buffers from clone belong to the test, while the String from getContent stays
 * with the buffer.
 */
#include <corvane/StringBuffer.h>
#include <corvane/TextTooLongException.h>

#include "BalancedTest.h"
#include "IndexThrown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using corvane::Object;
using corvane::base::String;
using corvane::base::StringBuffer;
using corvane::exceptions::TextTooLongException;

namespace {

// Adds a shared way to build a filled buffer to the BalancedTest fixture.
class Buffer : public BalancedTest {
protected:
    // A buffer holding text.
    static std::unique_ptr<StringBuffer> holding(const char* text) {
        // The buffer is owned before the append, so an exception thrown there would still release
        // it.
        std::unique_ptr<StringBuffer> buffer(new StringBuffer());
        buffer->append(text);
        return buffer;
    }
};

} // namespace

TEST_F(Buffer, StartsEmptyWithRoomFor255Characters) {
    StringBuffer buffer;
    ASSERT_NE(nullptr, buffer.getChars());
    EXPECT_STREQ("", buffer.getChars());
    EXPECT_EQ(0, buffer.getLength());
    // The capacity counts the final NUL, so 256 bytes hold at most 255 characters.
    EXPECT_EQ(256, buffer.getCapacity());
    // Removing from an empty buffer does nothing; the length must not fall to -1.
    buffer.removeLast();
    EXPECT_EQ(0, buffer.getLength());
    EXPECT_STREQ("", buffer.getChars());
}

TEST_F(Buffer, DoublesWhenTheNulWouldNoLongerFit) {
    StringBuffer buffer;
    std::string expected;
    for (int capacity : {256, 512, 1024}) {
        // Stops one short of the capacity, at 255, 511 and then 1023 characters, where the NUL
        // takes the last byte.
        while (static_cast<int>(expected.size()) < capacity - 1) {
            // Cycling through the alphabet makes a lost or shifted piece of text visible after a
            // copy.
            char c = static_cast<char>('a' + expected.size() % 26);
            buffer.append(static_cast<long>(c));
            expected += c;
        }
        EXPECT_EQ(capacity, buffer.getCapacity()) << "grew before it was full";
        // The character that no longer fits: 256 characters and the NUL need 257 bytes, so the
        // capacity goes to 512.
        buffer.append(static_cast<long>('!'));
        expected += '!';
        EXPECT_EQ(2 * capacity, buffer.getCapacity());
        EXPECT_EQ(expected, buffer.getChars()) << "text lost while growing";
        EXPECT_EQ(static_cast<int>(expected.size()), buffer.getLength());
    }
    // Clearing also gives up the grown storage and returns to the starting capacity, unlike
    // truncate(0), which keeps it.
    buffer.clear();
    EXPECT_EQ(256, buffer.getCapacity());
    EXPECT_EQ(0, buffer.getLength());
    EXPECT_STREQ("", buffer.getChars());
}

// A run of bytes appended at once must leave the buffer exactly as the same
// bytes appended one by one: text, zero bytes, length and capacity.
TEST_F(Buffer, AppendingARunEqualsAppendingItsBytesOneByOne) {
    // The pairs surround the first limit: 1 and 254 make 255 characters and stay at 256 bytes, 1
    // and 255 make 256 and need 512. Larger runs need several doublings in one call: 200 and 600
    // make 800 characters, which takes 1024.
    const struct {
        int before;
        int run;
    } cases[] = {{0, 0},   {0, 1},     {0, 255}, {0, 256},    {1, 254},
                 {1, 255}, {200, 600}, {255, 1}, {300, 5000}, {0, 70000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " then " << c.run);
        std::string run;
        for (int i = 0; i < c.run; ++i) {
            // Zero bytes land at positions 3, 10, 17 and so on, so a run copied as a C string
            // would stop early.
            run += static_cast<char>(i % 7 == 3 ? '\0' : 'a' + i % 26);
        }
        StringBuffer atOnce;
        StringBuffer oneByOne;
        for (int i = 0; i < c.before; ++i) {
            atOnce.append(static_cast<long>('x'));
            oneByOne.append(static_cast<long>('x'));
        }
        // The length is passed explicitly because the run may contain zero bytes.
        atOnce.append(run.data(), static_cast<long>(run.size()));
        for (char byte : run) {
            oneByOne.append(static_cast<long>(byte));
        }
        EXPECT_EQ(oneByOne.getLength(), atOnce.getLength());
        EXPECT_EQ(oneByOne.getCapacity(), atOnce.getCapacity());
        // Building the strings from pointer and length compares past embedded zero bytes, and the
        // extra one takes in the final NUL.
        EXPECT_EQ(std::string(oneByOne.getChars(), oneByOne.getLength() + 1),
                  std::string(atOnce.getChars(), atOnce.getLength() + 1))
            << "the text, its zero bytes and the final NUL";
    }
}

// The growth that long texts reach, computed without allocating them: the
// capacity keeps doubling past 2^31, which an int could not hold, and a text
// of more than 2^31 - 1 characters (the longest getLength() can answer) is
// refused rather than wrapped.
TEST(BufferGrowth, DoublesPastTheIntRangeAndRefusesLongerTexts) {
    const std::int64_t K30 = std::int64_t(1) << 30;
    const std::int64_t K31 = std::int64_t(1) << 31;
    const std::int64_t K32 = std::int64_t(1) << 32;
    // A row gives the present capacity, the wanted length and the expected result: the capacity
    // doubled until it exceeds the length, or 0 for a refusal. For example, 256 with length 256
    // gives 512, and 2^30 with length 2^30 gives 2^31. The longest text, 2^31 - 1, just fits into
    // 2^31 bytes with its NUL. Lengths such as 2^32 + 1 would look like 1 if cut to 32 bits, and
    // INT64_MAX leaves no room to add one for the NUL.
    const struct {
        std::int64_t capacity;
        std::int64_t length;
        std::int64_t grown;
    } rows[] = {
        {256, 0, 256},       {256, 255, 256},     {256, 256, 512},     {256, K30 - 1, K30},
        {256, K30, K31},     {K30, K30 - 1, K30}, {K30, K30, K31},     {K30, K30 + 1, K31},
        {256, K31 - 2, K31}, {K31, K31 - 1, K31}, {256, K31 - 1, K31}, {256, K31, 0},
        {K31, K31, 0},       {256, K32 - 1, 0},   {256, K32, 0},       {K30, K32 + 1, 0},
        {256, INT64_MAX, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.length << " characters from " << row.capacity);
        EXPECT_EQ(row.grown, StringBuffer::grownCapacity(row.capacity, row.length));
    }
}

// A run that would take the text past the longest length is refused before
// a byte of it is read: the bytes pointed at here are far fewer than the
// counts claim.
TEST_F(Buffer, ARunPastTheLongestLengthIsRefusedAndTheTextKept) {
    const char bytes[4] = {'w', 'x', 'y', 'z'};
    // The buffer already holds 3 characters, so LARGEST_LENGTH - 2 exceeds the limit by exactly
    // one. With INT64_MAX even adding the 3 would overflow, so the check has to avoid that sum.
    const long counts[] = {StringBuffer::LARGEST_LENGTH - 2, StringBuffer::LARGEST_LENGTH,
                           StringBuffer::LARGEST_LENGTH + 1, long(1) << 32, INT64_MAX};
    for (long count : counts) {
        SCOPED_TRACE(count);
        std::unique_ptr<StringBuffer> buffer = holding("abc");
        // Stays false if append returns normally, so an accepted run fails the test instead of
        // passing unnoticed.
        bool refused = false;
        try {
            buffer->append(bytes, count);
        } catch (TextTooLongException* failure) {
            refused = true;
            EXPECT_STREQ("TextTooLongException", failure->getType());
            // The exception is thrown as a pointer, which the catching code has to delete.
            delete failure;
        }
        EXPECT_TRUE(refused);
        // A refusal must come before any change: text, length and capacity are those from before
        // the call.
        EXPECT_STREQ("abc", buffer->getChars());
        EXPECT_EQ(3, buffer->getLength());
        EXPECT_EQ(256, buffer->getCapacity());
    }
}

TEST_F(Buffer, TruncateCutsTheTextAndKeepsTheCapacity) {
    std::string long_(600, 'q');
    // Only a length from 0 up to the present one can cut. 600 equals the present length, 601 lies
    // beyond it and -1 is negative, so all three keep the whole text.
    const struct {
        int length;
        std::string kept;
    } cases[] = {{0, ""},
                 {5, long_.substr(0, 5)},
                 {599, long_.substr(0, 599)},
                 {600, long_},
                 {601, long_},
                 {-1, long_}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::unique_ptr<StringBuffer> buffer = holding(long_.c_str());
        buffer->truncate(c.length);
        EXPECT_EQ(c.kept, buffer->getChars());
        EXPECT_EQ(static_cast<int>(c.kept.size()), buffer->getLength());
        // 600 characters needed 1024 bytes, and that storage stays even when the text is cut to
        // nothing.
        EXPECT_EQ(1024, buffer->getCapacity());
        // Appending shows that the new text starts at the cut and not at the old end.
        buffer->append("xy");
        EXPECT_EQ(c.kept + "xy", buffer->getChars()) << "appends go on after the cut";
    }
}

TEST_F(Buffer, InsertGrowsTooAndKeepsTheText) {
    std::string full(255, 'b');
    std::unique_ptr<StringBuffer> buffer = holding(full.c_str());
    EXPECT_EQ(256, buffer->getCapacity());
    // The buffer is full with 255 characters, so the storage must grow before the text is shifted
    // right by one.
    buffer->insertCharAt(0, 'a');
    EXPECT_EQ(512, buffer->getCapacity());
    EXPECT_EQ("a" + full, buffer->getChars());
}

TEST_F(Buffer, AppendsCharactersTextsAndStrings) {
    StringBuffer buffer;
    // 0x141 is 321; its low byte is 0x41, the letter A.
    buffer.append(0x141L);
    buffer.append("bc");
    // A null text adds nothing. The cast selects the overload for C strings.
    buffer.append(static_cast<const char*>(nullptr));
    buffer.append(String("de"));
    buffer.append(String::emptyString());
    EXPECT_STREQ("Abcde", buffer.getChars()) << "append(long) keeps the low byte";
    EXPECT_EQ(5, buffer.getLength());
}

TEST_F(Buffer, InsertCharAtAcceptsZeroToLength) {
    struct Case {
        int pos;
        const char* expected;
    } cases[] = {{0, "xabc"}, {1, "axbc"}, {3, "abcx"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        std::unique_ptr<StringBuffer> buffer = holding("abc");
        buffer->insertCharAt(c.pos, 'x');
        EXPECT_STREQ(c.expected, buffer->getChars());
        EXPECT_EQ(4, buffer->getLength());
    }
    for (int pos : {4, -1, 1000}) {
        SCOPED_TRACE(pos);
        std::unique_ptr<StringBuffer> buffer = holding("abc");
        // The exception carries the refused position itself. indexThrownBy answers -2 when nothing
        // is thrown, so -1 here still means a real refusal.
        EXPECT_EQ(pos, indexThrownBy([&] { buffer->insertCharAt(pos, 'x'); }));
        EXPECT_STREQ("abc", buffer->getChars()) << "changed by a refused insert";
    }
}

TEST_F(Buffer, RemoveCharAtAcceptsZeroToLengthMinusOne) {
    struct Case {
        int pos;
        const char* expected;
    } cases[] = {{0, "bc"}, {1, "ac"}, {2, "ab"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        std::unique_ptr<StringBuffer> buffer = holding("abc");
        buffer->removeCharAt(c.pos);
        EXPECT_STREQ(c.expected, buffer->getChars());
        EXPECT_EQ(2, buffer->getLength());
    }
    // Position 3, allowed for an insert into three characters, is refused here because no
    // character stands there.
    for (int pos : {3, -1}) {
        SCOPED_TRACE(pos);
        std::unique_ptr<StringBuffer> buffer = holding("abc");
        EXPECT_EQ(pos, indexThrownBy([&] { buffer->removeCharAt(pos); }));
        EXPECT_STREQ("abc", buffer->getChars()) << "changed by a refused removal";
    }
    StringBuffer empty;
    // An empty buffer has no valid position, so even 0 is refused.
    EXPECT_EQ(0, indexThrownBy([&] { empty.removeCharAt(0); }));
}

TEST_F(Buffer, CharAtChecksItsRange) {
    std::unique_ptr<StringBuffer> buffer = holding("abc");
    EXPECT_EQ('a', buffer->charAt(0));
    EXPECT_EQ('c', buffer->charAt(2));
    // The final NUL at index 3 is not part of the readable range.
    EXPECT_EQ(3, indexThrownBy([&] { buffer->charAt(3); }));
    EXPECT_EQ(-1, indexThrownBy([&] { buffer->charAt(-1); }));
}

TEST_F(Buffer, RemoveAndReplaceCountWhatTheyChange) {
    std::unique_ptr<StringBuffer> removed = holding("banana");
    // The result is the number of characters removed: the three a's of "banana" go and the rest
    // closes up to "bnn".
    EXPECT_EQ(3, removed->remove('a'));
    EXPECT_STREQ("bnn", removed->getChars());
    EXPECT_EQ(3, removed->getLength());
    EXPECT_EQ(0, removed->remove('a'));

    std::unique_ptr<StringBuffer> replaced = holding("banana");
    // Replacing counts in the same way but leaves the length unchanged.
    EXPECT_EQ(3, replaced->replace('a', 'o'));
    EXPECT_STREQ("bonono", replaced->getChars());

    std::unique_ptr<StringBuffer> last = holding("ab");
    last->removeLast();
    EXPECT_STREQ("a", last->getChars());
    EXPECT_EQ(1, last->getLength());
}

TEST_F(Buffer, AppendHexReadsTwoDigitsWithOrWithoutPercent) {
    // At most one byte comes from a call, so "%4142" gives only A and "7e-rest" only the tilde. A
    // single digit counts after a percent sign but adds nothing without one. Text that is not
    // hexadecimal, such as "zz", adds a zero byte, so the expected value is a std::string, which
    // can hold one.
    struct Case {
        const char* hex;
        std::string appended;
    } cases[] = {
        {"%41", "A"},   {"41", "A"},      {"4a", "J"}, {"4A", "J"}, {"F0", "\xF0"},
        {"ff", "\xFF"}, {"%4", "\x04"},   {"4", ""},   {"", ""},    {"zz", std::string(1, '\0')},
        {"%4142", "A"}, {"7e-rest", "~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        StringBuffer buffer;
        buffer.appendHex(c.hex);
        // The length tells an appended zero byte from nothing appended; as C strings both would
        // read as empty.
        EXPECT_EQ(static_cast<int>(c.appended.size()), buffer.getLength());
        EXPECT_EQ(c.appended, std::string(buffer.getChars(), buffer.getLength()));
    }
}

TEST_F(Buffer, AsStringAndCloneAreTheCallersAndIndependent) {
    std::unique_ptr<StringBuffer> buffer = holding("text");
    std::unique_ptr<String> copy(buffer->asString());
    std::unique_ptr<StringBuffer> twin(buffer->clone());
    // Changes the source after both copies were taken; the twin is changed next to test the other
    // direction.
    buffer->append("more");
    EXPECT_STREQ("text", copy->getChars());
    EXPECT_STREQ("text", twin->getChars());
    twin->append('!');
    EXPECT_STREQ("textmore", buffer->getChars());
    EXPECT_STREQ("text!", twin->getChars());
}

TEST_F(Buffer, GetContentReplacesTheStringItLent) {
    std::unique_ptr<StringBuffer> buffer = holding("one");
    Object::startTest();
    const auto before = Object::getObjectCount();
    // The buffer owns this String, so the test keeps a plain pointer and does not delete it.
    const String* first = buffer->getContent();
    EXPECT_STREQ("one", first->getChars());
    buffer->append(", two");
    // This call deletes the String behind first, which must not be used from here on.
    const String* second = buffer->getContent();
    EXPECT_STREQ("one, two", second->getChars());
    // Two contents were made but only one remains, so the count is one above the start, not two.
    EXPECT_EQ(before + 1, Object::getObjectCount()) << "the first content was not deleted";
    buffer->clear();
    EXPECT_EQ(before, Object::getObjectCount()) << "clear() kept the content";
    Object::stopTest();
}
