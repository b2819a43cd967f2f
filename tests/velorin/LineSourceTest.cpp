// Tests of the line source: over a whole input it lends, line for line, the
// texts that a line parser reads from the same bytes, in place where a line
// lies within one of the input's blocks, and fails where the parser fails.
#include "LineSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/LineParser.h>
#include <corvane.io/WholeInput.h>
#include <corvane/String.h>

#include "MemoryEndPoint.h"

using corvane::io::InputStream;
using corvane::io::LineParser;
using corvane::io::WholeInput;
using corvane::io::exceptions::IOException;
using velorin::LineSource;
using velorin::LineText;

namespace {

// The lines a reader answers, each with whether the reader had finished
// after it, and "!" and the message of the failure that ended the reading.
template <typename Reader> std::vector<std::string> linesOf(Reader& reader) {
    std::vector<std::string> lines;
    try {
        while (!reader.hasFinished()) {
            lines.push_back(reader.nextText());
            lines.push_back(reader.hasFinished() ? "finished" : "more");
        }
    } catch (IOException* failure) {
        lines.push_back(std::string("!") + failure->getMessage());
        delete failure;
    }
    return lines;
}

struct ParserReader {
    LineParser& lines;
    bool hasFinished() const { return lines.hasFinished(); }
    std::string nextText() {
        const std::unique_ptr<corvane::base::String> text(lines.readLine());
        return std::string(text->getChars(), static_cast<std::size_t>(text->getLength()));
    }
};

// Also notes every line lent from outside the input's blocks.
struct SourceReader {
    LineSource& source;
    const WholeInput& input;
    long copied = 0;
    bool hasFinished() const { return source.hasFinished(); }
    std::string nextText() {
        const LineText text = source.next();
        bool inPlace = false;
        for (const WholeInput::Block& block : input.getBlocks()) {
            inPlace =
                inPlace || (text.chars >= block.bytes && text.chars < block.bytes + block.size);
        }
        copied += inPlace || text.length == 0 ? 0 : 1;
        return std::string(text.chars, static_cast<std::size_t>(text.length));
    }
};

// Random text of about size bytes, thick with line ends of every kind,
// zero bytes and lines of every length, long ones across the input's
// blocks (64 KiB, then 128 KiB) among them.
std::string randomText(std::mt19937& random, std::size_t size) {
    static const char* const PIECES[] = {"\n", "\r",  "\r\n", "\n\r",     "", "a",
                                         "[]", "o x", ".. h", "\xc3\xa9", " "};
    std::string text;
    while (text.size() < size) {
        const unsigned choice = random() % 16;
        // Piece 4 stands for the zero byte, which no C string holds.
        if (choice < 11 && choice != 4) {
            text += PIECES[choice];
        } else if (choice == 4) {
            text += '\0';
        } else if (choice < 15) {
            text.append(random() % 200, static_cast<char>('a' + random() % 26));
        } else {
            text.append(random() % 100000, 'z');
        }
    }
    return text;
}

std::vector<std::string> parsedLines(const std::string& text, bool fails) {
    std::unique_ptr<MemoryEndPoint> memory(fails ? new FailingEndPoint(text)
                                                 : new MemoryEndPoint(text));
    InputStream stream(*memory);
    LineParser lines(stream);
    ParserReader reader{lines};
    return linesOf(reader);
}

TEST(LineSource, LendsTheLinesALineParserReadsFromTheSameBytes) {
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        const bool fails = round % 3 == 2;
        const std::size_t size = round < 20 ? random() % 64 : random() % 400000;
        const std::string text = randomText(random, size);
        std::unique_ptr<MemoryEndPoint> memory(fails ? new FailingEndPoint(text)
                                                     : new MemoryEndPoint(text));
        InputStream stream(*memory);
        const WholeInput input(stream);
        LineSource source(input);
        SourceReader reader{source, input};
        const std::vector<std::string> expected = parsedLines(text, fails);
        EXPECT_EQ(expected, linesOf(reader)) << "round " << round;
        // Only a line across the end of a block is copied: one per block
        // at most.
        EXPECT_LE(reader.copied, static_cast<long>(input.getBlocks().size())) << "round " << round;
    }
}

// Where a line lent in place lies: its block and its offset in the text.
struct Place {
    const WholeInput::Block* block = nullptr;
    std::size_t offset = 0;
};

Place placeOf(const LineText& line, const WholeInput& input) {
    Place place;
    std::size_t blockStart = 0;
    for (const WholeInput::Block& block : input.getBlocks()) {
        if (line.chars >= block.bytes && line.chars < block.bytes + block.size) {
            place.block = &block;
            place.offset = blockStart + static_cast<std::size_t>(line.chars - block.bytes);
        }
        blockStart += static_cast<std::size_t>(block.size);
    }
    return place;
}

// A line is followed by its line feed in place exactly when it lies in a
// block with the line feed of the text right after it there, and follows
// the line before exactly when that one was followed so and it starts
// right after that line feed, in the same block.
TEST(LineSource, TellsWhichLinesFollowEachOtherInPlace) {
    std::mt19937 random(5);
    long follow = 0;
    for (int round = 0; round < 40; ++round) {
        const std::size_t size = round < 10 ? random() % 64 : random() % 400000;
        const std::string text = randomText(random, size);
        MemoryEndPoint memory(text);
        InputStream stream(memory);
        const WholeInput input(stream);
        LineSource source(input);
        Place before;
        bool beforeFeed = false;
        while (!source.hasFinished()) {
            const LineText line = source.next();
            const Place place = placeOf(line, input);
            const std::size_t after = place.offset + static_cast<std::size_t>(line.length);
            const bool feed = place.block != nullptr &&
                              line.chars + line.length < place.block->bytes + place.block->size &&
                              text[after] == '\n';
            ASSERT_EQ(feed, source.followedByFeedInPlace()) << "round " << round << " at " << after;
            const bool follows =
                beforeFeed && place.block == before.block && place.offset == before.offset + 1;
            ASSERT_EQ(follows, source.followsInPlace()) << "round " << round << " at " << after;
            follow += follows ? 1 : 0;
            before = Place{place.block, after};
            beforeFeed = feed;
        }
    }
    // Not a test of nothing: many lines follow each other.
    EXPECT_LT(100, follow);
}

// Lines ended by line feeds follow each other but where a block of the
// input ends: there the line before is copied, or the next starts anew.
TEST(LineSource, LinesEndedByLineFeedsFollowEachOtherWithinABlock) {
    std::string text;
    for (int line = 0; line < 50000; ++line) {
        text += "line " + std::to_string(line) + "\n";
    }
    MemoryEndPoint memory(text);
    InputStream stream(memory);
    const WholeInput input(stream);
    LineSource source(input);
    long breaks = 0;
    while (!source.hasFinished()) {
        source.next();
        breaks += source.followsInPlace() ? 0 : 1;
    }
    // The first line, the empty last one, and two at each later block.
    EXPECT_LE(breaks, 2 + 2 * static_cast<long>(input.getBlocks().size() - 1));
    EXPECT_LT(2, static_cast<long>(input.getBlocks().size()));
}

TEST(LineSource, EndsAsALineParserEndsAtEveryKindOfLastLine) {
    const char* const texts[] = {"",     "\n",     "\r",       "\r\n",   "a",       "a\n",
                                 "a\r",  "a\r\n",  "a\n\r",    "\r\r\n", "\n\n",    "a\0b\nc",
                                 "\0\r", "x\r\0y", "\r\n\r\n", "[]\r",   "o\r\nz\r"};
    const std::size_t lengths[] = {0, 1, 1, 2, 1, 2, 2, 3, 3, 3, 2, 6, 2, 5, 4, 3, 6};
    for (int fails = 0; fails < 2; ++fails) {
        for (std::size_t k = 0; k < sizeof lengths / sizeof lengths[0]; ++k) {
            const std::string text(texts[k], lengths[k]);
            std::unique_ptr<MemoryEndPoint> memory(fails != 0 ? new FailingEndPoint(text)
                                                              : new MemoryEndPoint(text));
            InputStream stream(*memory);
            const WholeInput input(stream);
            LineSource source(input);
            SourceReader reader{source, input};
            EXPECT_EQ(parsedLines(text, fails != 0), linesOf(reader))
                << "text " << k << (fails != 0 ? ", failing" : "");
        }
    }
}

TEST(LineSource, OverALineParserLendsWhatItReads) {
    const std::string text("one\r\ntwo\0dropped\rthree", 22);
    MemoryEndPoint memory(text);
    InputStream stream(memory);
    LineParser lines(stream);
    LineSource source(lines);
    struct {
        LineSource& source;
        bool hasFinished() const { return source.hasFinished(); }
        std::string nextText() {
            const LineText line = source.next();
            return std::string(line.chars, static_cast<std::size_t>(line.length));
        }
    } reader{source};
    EXPECT_EQ(parsedLines(text, false), linesOf(reader));
    EXPECT_FALSE(source.followedByFeedInPlace());
    EXPECT_FALSE(source.followsInPlace());
}

} // namespace
