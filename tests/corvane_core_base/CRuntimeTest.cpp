/*
 * Exercises the counted allocation calls of CRuntime, the switch that makes a chosen request fail,
 * and the two sleep calls. The tests share one running count of live blocks: many read it first,
 * act, and compare it with the value read. The inherited fixture compares it again at the end, so
 * a test has to free what it obtained, including blocks that survive a failed call.
 * CRuntime_FailAllocation arms the failure, and CRuntime_AllocationFailureMade tells whether it
 * has struck since.
 */
#include "BalancedTest.h"

#include <cstdint>

#include <corvane.core/CRuntime.h>

using namespace corvane::core::base;

namespace {

class CRuntimeTest : public BalancedTest {};

TEST_F(CRuntimeTest, CountsEveryBlockUntilItIsFreed) {
    std::int64_t before = CRuntime_GetAllocationCount();
    void* plain = CRuntime_malloc(16);
    void* zeroed = CRuntime_calloc(4, 8);
    ASSERT_NE(nullptr, plain);
    ASSERT_NE(nullptr, zeroed);
    // The count is in blocks, not bytes: 16 bytes from malloc and 4 * 8 = 32 from calloc add one
    // each.
    EXPECT_EQ(before + 2, CRuntime_GetAllocationCount());
    EXPECT_EQ(nullptr, CRuntime_free(plain));
    EXPECT_EQ(before + 1, CRuntime_GetAllocationCount());
    EXPECT_EQ(nullptr, CRuntime_free(zeroed));
    EXPECT_EQ(before, CRuntime_GetAllocationCount());
}

TEST_F(CRuntimeTest, FreeOfNullLeavesTheCountAlone) {
    std::int64_t before = CRuntime_GetAllocationCount();
    EXPECT_EQ(nullptr, CRuntime_free(nullptr));
    EXPECT_EQ(before, CRuntime_GetAllocationCount());
}

TEST_F(CRuntimeTest, CallocZeroFills) {
    auto* bytes = static_cast<unsigned char*>(CRuntime_calloc(64, 1));
    ASSERT_NE(nullptr, bytes);
    for (int i = 0; i < 64; i++) {
        EXPECT_EQ(0, bytes[i]) << "byte " << i;
    }
    CRuntime_free(bytes);
}

TEST_F(CRuntimeTest, ReallocKeepsContentAndCount) {
    auto* text = static_cast<char*>(CRuntime_calloc(4, 1));
    ASSERT_NE(nullptr, text);
    text[0] = 'a';
    text[1] = 'b';
    std::int64_t before = CRuntime_GetAllocationCount();
    // Growing from 4 to 4096 bytes may move the block, so text has to be taken from the answer.
    // One block replaces another, hence the unchanged count.
    text = static_cast<char*>(CRuntime_realloc(text, 4096));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(before, CRuntime_GetAllocationCount());
    EXPECT_EQ('a', text[0]);
    EXPECT_EQ('b', text[1]);
    CRuntime_free(text);
}

TEST_F(CRuntimeTest, RecallocGrowsAPointerArray) {
    int first = 1;
    int second = 2;
    void** slots = static_cast<void**>(CRuntime_calloc(2, sizeof(void*)));
    ASSERT_NE(nullptr, slots);
    slots[0] = &first;
    slots[1] = &second;
    std::int64_t before = CRuntime_GetAllocationCount();
    // The sizes are numbers of slots, 2 old and 5 new. From here slots is gone and the array is
    // reached through grown; slots 2 to 4 must come back null.
    void** grown = CRuntime_recalloc(slots, 2, 5);
    ASSERT_NE(nullptr, grown);
    EXPECT_EQ(before, CRuntime_GetAllocationCount()) << "the old array must be released";
    EXPECT_EQ(&first, grown[0]);
    EXPECT_EQ(&second, grown[1]);
    for (int i = 2; i < 5; i++) {
        EXPECT_EQ(nullptr, grown[i]) << "slot " << i;
    }
    CRuntime_free(grown);
}

TEST_F(CRuntimeTest, RecallocTypeCopiesElementsOfTheirSize) {
    auto* values = static_cast<std::int64_t*>(CRuntime_calloc(3, sizeof(std::int64_t)));
    ASSERT_NE(nullptr, values);
    values[0] = -1;
    // This value needs more than 32 bits, so a copy that assumed four-byte elements would lose it.
    values[1] = 1LL << 40;
    values[2] = 7;
    auto* grown =
        static_cast<std::int64_t*>(CRuntime_recalloc_type(values, 3, 6, sizeof(std::int64_t)));
    ASSERT_NE(nullptr, grown);
    EXPECT_EQ(-1, grown[0]);
    EXPECT_EQ(1LL << 40, grown[1]);
    EXPECT_EQ(7, grown[2]);
    EXPECT_EQ(0, grown[3]);
    EXPECT_EQ(0, grown[5]);

    // Shrinking keeps what fits (ASan would report a copy of all old elements).
    auto* shrunk =
        static_cast<std::int64_t*>(CRuntime_recalloc_type(grown, 6, 2, sizeof(std::int64_t)));
    ASSERT_NE(nullptr, shrunk);
    EXPECT_EQ(-1, shrunk[0]);
    EXPECT_EQ(1LL << 40, shrunk[1]);
    CRuntime_free(shrunk);
}

TEST_F(CRuntimeTest, RecallocOfNothingStartsAnArray) {
    // A null array with an old size of 0 is the legal way to begin, so a growing container needs
    // no special first call.
    void** slots = CRuntime_recalloc(nullptr, 0, 3);
    ASSERT_NE(nullptr, slots);
    EXPECT_EQ(nullptr, slots[2]);
    CRuntime_free(slots);
}

TEST_F(CRuntimeTest, FailureModeFailsOnlyTheNthRequestOfAnyKind) {
    std::int64_t before = CRuntime_GetAllocationCount();
    void* kept = CRuntime_malloc(8);
    ASSERT_NE(nullptr, kept);
    // Counting starts here, so kept is not among the requests: malloc is the 1st, calloc the 2nd,
    // realloc the 3rd.
    CRuntime_FailAllocation(3);
    void* first = CRuntime_malloc(8);
    void* second = CRuntime_calloc(2, 8);
    EXPECT_EQ(0, CRuntime_AllocationFailureMade());
    EXPECT_EQ(nullptr, CRuntime_realloc(kept, 4096)) << "the third request fails";
    EXPECT_EQ(1, CRuntime_AllocationFailureMade());
    EXPECT_EQ(before + 3, CRuntime_GetAllocationCount()) << "a failed request is not counted";
    void** after = CRuntime_recalloc(nullptr, 0, 2);
    EXPECT_NE(nullptr, after) << "later requests succeed again";
    // The failed realloc left kept valid and still owned by the test, so it is released along with
    // the three others.
    for (void* block : {kept, first, second, static_cast<void*>(after)}) {
        ASSERT_NE(nullptr, block);
        CRuntime_free(block);
    }
    EXPECT_EQ(before, CRuntime_GetAllocationCount());
}

TEST_F(CRuntimeTest, FailedRecallocKeepsTheOldArrayAndCount) {
    int value = 5;
    void** slots = CRuntime_recalloc(nullptr, 0, 1);
    ASSERT_NE(nullptr, slots);
    slots[0] = &value;
    std::int64_t before = CRuntime_GetAllocationCount();
    CRuntime_FailAllocation(1);
    // On failure the caller still owns slots. Assigning the answer straight back to slots would
    // lose the array.
    EXPECT_EQ(nullptr, CRuntime_recalloc(slots, 1, 4));
    EXPECT_EQ(before, CRuntime_GetAllocationCount());
    EXPECT_EQ(&value, slots[0]);
    CRuntime_free(slots);
}

TEST_F(CRuntimeTest, FailureModeOffByZero) {
    CRuntime_FailAllocation(1);
    // Zero disarms the pending failure before a request meets it, so the malloc below is granted
    // and no failure is reported.
    CRuntime_FailAllocation(0);
    void* block = CRuntime_malloc(1);
    EXPECT_NE(nullptr, block);
    EXPECT_EQ(0, CRuntime_AllocationFailureMade());
    CRuntime_free(block);
}

TEST_F(CRuntimeTest, ShortSleepsSucceed) {
    EXPECT_EQ(0u, CRuntime_SleepForSeconds(0));
    EXPECT_EQ(0, CRuntime_SleepForMicroseconds(1000));
}

} // namespace
