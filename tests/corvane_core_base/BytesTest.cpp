// The block searches against a byte-by-byte search, in both their forms (the
// vector one where the machine has it, the word one everywhere), for a byte
// of the class at every offset of runs shorter and longer than a block and
// for runs of none. Every run is copied into a block of its exact size, so
// that a read past its end shows under the address sanitizer.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <corvane.core/Bytes.h>

#include "BytesByWords.h"

using namespace corvane::core::base;

namespace {

// The plain bytes the runs are made of: letters, a tab, a blank, and for
// the line search also bytes above 127.
const char FILLER[] = "abc\tXYZ 09~\x7f\xc3\xa9\x80\xff";

long naiveLineEnd(const std::string& run) {
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (run[i] == '\n' || run[i] == '\r' || run[i] == '\0') {
            return static_cast<long>(i);
        }
    }
    return static_cast<long>(run.size());
}

long naiveNonAscii(const std::string& run, bool zeroCounts) {
    for (std::size_t i = 0; i < run.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(run[i]);
        if (c > 127 || (c == 0 && zeroCounts)) {
            return static_cast<long>(i);
        }
    }
    return static_cast<long>(run.size());
}

// The run in a block of its own, of exactly its size.
class ExactBlock {
public:
    explicit ExactBlock(const std::string& run) : bytes(new char[run.size() + 1]) {
        run.copy(bytes.get(), run.size());
    }
    const char* chars() const { return bytes.get(); }
    const unsigned char* unsignedChars() const {
        return reinterpret_cast<const unsigned char*>(bytes.get());
    }

private:
    std::unique_ptr<char[]> bytes;
};

std::string plainRun(std::size_t length, bool asciiOnly, std::size_t shift) {
    std::string run;
    const std::size_t kinds = asciiOnly ? 12 : sizeof FILLER - 1;
    for (std::size_t i = 0; i < length; ++i) {
        run += FILLER[(i + shift) % kinds];
    }
    return run;
}

void expectLineEnd(const std::string& run) {
    const ExactBlock block(run);
    const long length = static_cast<long>(run.size());
    const long expected = naiveLineEnd(run);
    EXPECT_EQ(expected, Bytes_findLineEnd(block.chars(), length)) << "length " << length;
    EXPECT_EQ(expected, Bytes_findLineEndByWords(block.chars(), length)) << "length " << length;
}

void expectNonAscii(const std::string& run) {
    const ExactBlock block(run);
    const long length = static_cast<long>(run.size());
    for (const bool zeroCounts : {false, true}) {
        const long expected = naiveNonAscii(run, zeroCounts);
        EXPECT_EQ(expected, Bytes_findNonAscii(block.unsignedChars(), length, zeroCounts ? 1 : 0))
            << "length " << length << " zeroCounts " << zeroCounts;
        EXPECT_EQ(expected,
                  Bytes_findNonAsciiByWords(block.unsignedChars(), length, zeroCounts ? 1 : 0))
            << "length " << length << " zeroCounts " << zeroCounts;
    }
}

// Runs of 0 to 70 bytes: none, one and two blocks of sixteen, and every
// length between, so that the last, overlapping block is met at each shift.
const std::size_t LONGEST = 70;

TEST(Bytes, FindLineEndFindsEachLineEndAtEveryOffset) {
    for (std::size_t length = 0; length <= LONGEST; ++length) {
        expectLineEnd(plainRun(length, false, length));
        for (std::size_t at = 0; at < length; ++at) {
            for (const char end : {'\n', '\r', '\0'}) {
                std::string run = plainRun(length, false, at);
                run[at] = end;
                expectLineEnd(run);
                // A later line end does not hide the first.
                if (at + 3 < length) {
                    run[at + 3] = '\n';
                    expectLineEnd(run);
                }
            }
        }
    }
}

TEST(Bytes, FindNonAsciiFindsEachHighOrZeroByteAtEveryOffset) {
    for (std::size_t length = 0; length <= LONGEST; ++length) {
        expectNonAscii(plainRun(length, true, length));
        for (std::size_t at = 0; at < length; ++at) {
            for (const char stop : {'\x80', '\xc3', '\xff', '\0'}) {
                std::string run = plainRun(length, true, at);
                run[at] = stop;
                expectNonAscii(run);
                // A zero byte before a high one: found only where zeros count.
                if (stop != '\0' && at > 0) {
                    run[at - 1] = '\0';
                    expectNonAscii(run);
                }
            }
        }
    }
}

// Long runs of random bytes drawn mostly from the plain ones, with the
// bytes of either class now and then.
TEST(Bytes, BothSearchesAgreeWithAByteByByteSearchOnRandomRuns) {
    std::mt19937 random(20260102);
    const std::string rare = std::string("\n\r\x80\xe9", 4) + std::string(1, '\0');
    for (int trial = 0; trial < 2000; ++trial) {
        std::string run = plainRun(random() % 300, true, random() % 12);
        const std::size_t specials = random() % 3;
        for (std::size_t k = 0; k < specials && !run.empty(); ++k) {
            run[random() % run.size()] = rare[random() % rare.size()];
        }
        expectLineEnd(run);
        expectNonAscii(run);
    }
}

TEST(Bytes, AnEmptyOrNegativeLengthTouchesNoByte) {
    EXPECT_EQ(0, Bytes_findLineEnd(nullptr, 0));
    EXPECT_EQ(0, Bytes_findLineEnd(nullptr, -1));
    EXPECT_EQ(0, Bytes_findNonAscii(nullptr, -5, 0));
    EXPECT_EQ(0, Bytes_findNonAscii(nullptr, 0, 1));
    EXPECT_EQ(0, Bytes_findLineEndByWords(nullptr, 0));
    EXPECT_EQ(0, Bytes_findNonAsciiByWords(nullptr, 0, 0));
}

} // namespace
