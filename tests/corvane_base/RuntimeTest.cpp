/*
 * Checks the allocation counters of Runtime, its test mode and the summary line it prints. One
 * counter follows malloc, calloc and free, the other is moved by hand through
 * incrementAllocationCount and decrementAllocationCount. Both outlive a single test, so the tests
 * measure against a value read at their start, or undo their own changes before they leave test
 * mode with stopTest.
 */
#include <corvane/Runtime.h>

#include "BalancedTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

using corvane::Object;
using corvane::base::Runtime;

namespace {

// The text written to a temporary stream by write(stream).
template <typename Write> std::string captured(Write write) {
    // The temporary file disappears when it is closed, so nothing is left on disk.
    std::FILE* stream = std::tmpfile();
    write(stream);
    // A stream open for both writing and reading needs a repositioning call between the two, and
    // the reading must start at the first byte.
    std::rewind(stream);
    std::string text;
    // An int holds EOF apart from the byte 0xFF, which a char could confuse.
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
        text += static_cast<char>(c);
    }
    std::fclose(stream);
    return text;
}

} // namespace

using RuntimeAllocation = BalancedTest;

TEST_F(RuntimeAllocation, GoesThroughTheCoreCounterInAndOutOfTestMode) {
    for (bool testing : {false, true}) {
        if (testing) {
            Runtime::startTest();
        }
        // Read again in both passes, since only the difference from this value is checked.
        const auto before = Runtime::getCRuntimeAllocationCount();
        char* zeroed = static_cast<char*>(Runtime::calloc(4, 8));
        void* raw = Runtime::malloc(16);
        EXPECT_EQ(before + 2, Runtime::getCRuntimeAllocationCount());
        for (int i = 0; i < 32; ++i) {
            EXPECT_EQ('\0', zeroed[i]);
        }
        // Growing a block, even if it moves, leaves one block in place of one, so the count stays
        // at two above the start.
        raw = Runtime::realloc(raw, 4096);
        EXPECT_EQ(before + 2, Runtime::getCRuntimeAllocationCount());
        Runtime::free(raw);
        Runtime::free(zeroed);
        // Freeing null must not lower the count; otherwise it would end one below the start.
        Runtime::free(nullptr);
        EXPECT_EQ(before, Runtime::getCRuntimeAllocationCount());
        if (testing) {
            Runtime::stopTest();
        }
    }
}

TEST(RuntimeTestMode, DoesNotNest) {
    Runtime::startTest();
    Runtime::startTest();
    EXPECT_TRUE(Runtime::isTesting());
    // One stop ends the mode despite two starts, and the further stop below changes nothing.
    Runtime::stopTest();
    EXPECT_FALSE(Runtime::isTesting());
    Runtime::stopTest();
    EXPECT_FALSE(Runtime::isTesting());
}

TEST(RuntimeTestMode, MovesItsOwnAllocationCounter) {
    Runtime::startTest();
    const auto before = Runtime::getAllocationCount();
    Runtime::incrementAllocationCount();
    Runtime::incrementAllocationCount();
    Runtime::decrementAllocationCount();
    // Two steps up and one down leave one, which the next decrement takes back.
    EXPECT_EQ(before + 1, Runtime::getAllocationCount());
    Runtime::decrementAllocationCount();
    Runtime::stopTest();
}

TEST(RuntimeMemorySummary, WritesTheThreeCountsInOrderOnOneLine) {
    Object::startTest();
    Runtime::startTest();
    void* block = Runtime::malloc(1);
    // Three different counts, so that a change of order shows.
    const long long mallocs = Runtime::getCRuntimeAllocationCount();
    Object kept[2];
    // If objects and mallocs happen to be equal, one more Object separates them: 2 and 2 become 3
    // and 2.
    std::unique_ptr<Object> extra(Object::getObjectCount() == mallocs ? new Object() : nullptr);
    const long long objects = Object::getObjectCount();
    const auto newsBefore = Runtime::getAllocationCount();
    // Pushes news above the larger of the other two; with 3 objects and 2 mallocs it ends at 4 or
    // higher.
    while (Runtime::getAllocationCount() <= std::max(objects, mallocs)) {
        Runtime::incrementAllocationCount();
    }
    const long long news = Runtime::getAllocationCount();
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "Runtime::printMemorySummary: objects: %lli news: %lli mallocs: %lli\n", objects,
                  news, mallocs);

    EXPECT_EQ(expected, captured([](std::FILE* stream) { Runtime::printMemorySummary(stream); }));

    // Puts the counter back where it was before the test raised it.
    while (Runtime::getAllocationCount() > newsBefore) {
        Runtime::decrementAllocationCount();
    }
    Runtime::free(block);
    Runtime::stopTest();
    Object::stopTest();
}

TEST(RuntimeMemorySummary, PrintsNegativeCountsAsSignedDecimals) {
    Runtime::startTest();
    const auto before = Runtime::getAllocationCount();
    // Starting from 0 this takes three decrements.
    while (Runtime::getAllocationCount() > -3) {
        Runtime::decrementAllocationCount();
    }
    std::string line = captured([](std::FILE* stream) { Runtime::printMemorySummary(stream); });
    // Only the middle of the line is compared, because the objects and mallocs figures depend on
    // what else the process holds.
    EXPECT_NE(std::string::npos, line.find(" news: -3 mallocs: ")) << line;
    while (Runtime::getAllocationCount() < before) {
        Runtime::incrementAllocationCount();
    }
    Runtime::stopTest();
}
