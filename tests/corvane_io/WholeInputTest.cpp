// Tests of WholeInput: an input read once into memory, read again through its
// streams, a failed read replayed where it happened.
#include <corvane.io/WholeInput.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <corvane.core/CRuntime.h>
#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/File.h>
#include <corvane.io/FileInputStream.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/LineParser.h>
#include <corvane/String.h>

#include "MemoryEndPoint.h"
#include "TemporaryFolder.h"

using corvane::base::String;
using corvane::io::File;
using corvane::io::FileInputStream;
using corvane::io::InputStream;
using corvane::io::LineParser;
using corvane::io::WholeInput;
using corvane::io::exceptions::IOException;

namespace {

// Every line a LineParser reads from stream, and "!message" for the failure
// that ended the reading, if one did.
std::vector<std::string> linesOf(const InputStream& stream) {
    // Declared outside the try block so that the lines read before a failure are kept and the
    // failure's message follows them as the last element.
    std::vector<std::string> lines;
    LineParser parser(stream);
    try {
        while (!parser.hasFinished()) {
            // readLine hands over a new String, which the unique_ptr deletes after its text is
            // copied.
            const std::unique_ptr<String> line(parser.readLine());
            lines.push_back(line->getChars());
        }
    } catch (IOException* failure) {
        lines.push_back(std::string("!") + failure->getMessage());
        delete failure;
    }
    return lines;
}

// Every byte a new stream of input delivers, read a block at a time.
std::string bytesOf(const WholeInput& input) {
    std::string bytes;
    const std::unique_ptr<InputStream> stream(input.newStream());
    unsigned char buffer[1000];
    try {
        // A count of -1 marks the end, so the loop runs only while the count is positive. A
        // failure also just ends the loop, and the caller learns of it from hasFailed.
        for (long count = stream->read(buffer, 0, 1000); count > 0;
             count = stream->read(buffer, 0, 1000)) {
            bytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count));
        }
    } catch (IOException* failure) {
        delete failure;
    }
    return bytes;
}

// Every byte value, line ends of all three kinds, and more than the first
// block holds, so that the block grows several times.
std::string largeText() {
    std::string text;
    // A round adds 13 bytes at first and a few more as the number grows, so 300000 bytes take far
    // more than 256 rounds and the last byte of a round runs through every value.
    for (int round = 0; text.size() < 300000; ++round) {
        text += "line " + std::to_string(round) + "\r\n\rcr\n";
        text += static_cast<char>(round % 256);
    }
    return text;
}

TEST(WholeInput, HoldsEveryByteAndReadsItAgainAsTheOriginalReads) {
    // Taken before the inner block and compared after it, when the input and all its streams are
    // destroyed, so an object left behind would show as a difference.
    const long long start = corvane::core::base::CRuntime_GetAllocationCount();
    {
        const std::string text = largeText();
        MemoryEndPoint memory(text);
        const InputStream original(memory);
        const WholeInput input(original);
        EXPECT_FALSE(input.hasFailed());
        EXPECT_EQ(static_cast<long long>(text.size()), input.getSize());
        EXPECT_EQ(text, bytesOf(input));

        // Building the WholeInput has used up the first stream, so the expected lines come from a
        // second end point over the same text.
        MemoryEndPoint again(text);
        const std::vector<std::string> expected = linesOf(InputStream(again));
        // Two readings show that a new stream starts at the first byte again, whatever an earlier
        // one has consumed.
        for (int reading = 0; reading < 2; ++reading) {
            const std::unique_ptr<InputStream> stream(input.newStream());
            EXPECT_EQ(expected, linesOf(*stream)) << "reading " << reading;
        }
    }
    EXPECT_EQ(start, corvane::core::base::CRuntime_GetAllocationCount());
}

// The size expected: exact, one block with the end found in it; too small
// or too large, the bytes are all the same.
TEST(WholeInput, AnExpectedSizeGivesTheFirstBlock) {
    const std::string text = largeText();
    const long long size = static_cast<long long>(text.size());
    const struct {
        long long expected;
        bool oneBlock;
    } cases[] = {{size, true}, {size + 100, true}, {size / 3, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        MemoryEndPoint memory(text);
        const InputStream original(memory);
        const WholeInput input(original, c.expected);
        EXPECT_EQ(size, input.getSize());
        EXPECT_EQ(text, bytesOf(input));
        EXPECT_EQ(c.oneBlock, input.getBlocks().size() == 1);
    }
}

TEST(WholeInput, AnEmptyInputEndsAtOnce) {
    MemoryEndPoint memory("");
    const InputStream original(memory);
    const WholeInput input(original);
    EXPECT_EQ(0, input.getSize());
    const std::unique_ptr<InputStream> stream(input.newStream());
    // Both forms of read report the end as -1, the block form too, although it delivered zero
    // bytes.
    EXPECT_EQ(-1, stream->read());
    unsigned char buffer[4];
    EXPECT_EQ(-1, stream->read(buffer, 0, 4));
}

TEST(WholeInput, ReplaysAFailedReadWhereItHappened) {
    // The failure comes at the very first read, right after a line end, and twice in the middle of
    // an unfinished line.
    const char* const cases[] = {"", "complete\nlines\n", "a partial line", "\r\nx\rpart"};
    for (const char* bytes : cases) {
        FailingEndPoint failing(bytes);
        const InputStream original(failing);
        const WholeInput input(original);
        EXPECT_TRUE(input.hasFailed()) << bytes;
        EXPECT_EQ(bytes, bytesOf(input));

        FailingEndPoint again(bytes);
        const std::vector<std::string> expected = linesOf(InputStream(again));
        // Makes sure that the direct reading really ended in the failure. Otherwise two readings
        // that both missed it would compare as equal.
        ASSERT_EQ("!the disk went away", expected.back());
        const std::unique_ptr<InputStream> stream(input.newStream());
        EXPECT_EQ(expected, linesOf(*stream)) << bytes;
    }
}

TEST(WholeInput, ADirectoryOpensButFailsToRead) {
    TemporaryFolder directory;
    File folder(directory.path().c_str());
    FileInputStream original(folder);
    const WholeInput input(original);
    EXPECT_TRUE(input.hasFailed());
    EXPECT_EQ(0, input.getSize());
}

} // namespace
