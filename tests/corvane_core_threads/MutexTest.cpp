/*
 * Checks that a mutex record can be taken by one thread at a time, through both the free functions
 * and the function slots in the record. Each test gets a fresh mutex from the fixture, which
 * expects freeing it to answer null. Since a mutex is judged by what other threads see, the tests
 * probe it from a short-lived second thread, or line threads up with promises. The last test
 * repeats the calls while allocations are made to fail.
 */
#include "AllocationSweep.h"
#include "BalancedTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <thread>
#include <vector>

#include <corvane.core.threads/Mutex.h>
#include <corvane.core/CRuntime.h>

using namespace corvane::core::threads;

namespace {

class MutexTest : public BalancedTest {
protected:
    void SetUp() override {
        BalancedTest::SetUp();
        mutex = new_Mutex();
        ASSERT_NE(nullptr, mutex);
    }
    void TearDown() override {
        EXPECT_EQ(nullptr, free_Mutex(mutex));
        BalancedTest::TearDown();
    }

    // Answer of tryLock from a thread other than the test's.
    corvane::core::bool32 tryLockElsewhere() {
        // Starts at -1, which is neither a success nor a refusal, so an answer that was not set
        // cannot pass for one.
        corvane::core::bool32 answer = -1;
        std::thread other([&] {
            answer = Mutex_tryLock(mutex);
            // A probe that gets the mutex gives it back on the same thread, so the mutex is left
            // as it was found.
            if (answer) {
                Mutex_unlock(mutex);
            }
        });
        other.join();
        return answer;
    }

    IMutex* mutex = nullptr;
};

TEST_F(MutexTest, NewMutexIsValidAndFree) {
    EXPECT_EQ(1, Mutex_isValid(mutex));
    EXPECT_EQ(1, mutex->isValid(mutex));
    EXPECT_EQ(0, mutex->locked);
    EXPECT_EQ(&mutex->mutex, Mutex_getState(mutex));
    EXPECT_EQ(1, tryLockElsewhere());
}

TEST_F(MutexTest, TryLockTakesAFreeMutexAndFailsOnAHeldOne) {
    EXPECT_EQ(1, Mutex_tryLock(mutex));
    EXPECT_EQ(1, mutex->locked);
    EXPECT_EQ(0, tryLockElsewhere()) << "held by this thread";
    EXPECT_EQ(1, Mutex_unlock(mutex));
    EXPECT_EQ(0, mutex->locked);
    EXPECT_EQ(1, tryLockElsewhere());
}

TEST_F(MutexTest, LocksAgainAfterEveryUnlock) {
    for (int round = 0; round < 3; round++) {
        EXPECT_EQ(1, mutex->lock(mutex)) << "round " << round;
        EXPECT_EQ(0, tryLockElsewhere()) << "round " << round;
        EXPECT_EQ(1, mutex->unlock(mutex)) << "round " << round;
    }
}

TEST_F(MutexTest, TryLockFailsWhileAnotherThreadHoldsIt) {
    // Two promises fix the order: the tries start after the holder has the lock, and the holder
    // lets go after both tries. Without them a try could run too early and succeed.
    std::promise<void> held;
    std::promise<void> release;
    std::thread holder([&] {
        Mutex_lock(mutex);
        held.set_value();
        release.get_future().wait();
        Mutex_unlock(mutex);
    });
    held.get_future().wait();
    EXPECT_EQ(0, Mutex_tryLock(mutex));
    EXPECT_EQ(0, mutex->tryLock(mutex));
    release.set_value();
    holder.join();
    EXPECT_EQ(1, Mutex_tryLock(mutex)) << "free again once the holder let go";
    EXPECT_EQ(1, Mutex_unlock(mutex));
}

TEST_F(MutexTest, ExcludesConcurrentUpdates) {
    const int threads = 4;
    const int rounds = 20000;
    std::int64_t counter = 0;
    int failedCalls = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; t++) {
        workers.emplace_back([&] {
            for (int i = 0; i < rounds; i++) {
                bool locked = Mutex_lock(mutex) == 1;
                // A plain increment, guarded by the mutex alone; lost updates would leave the sum
                // below 4 * 20000 = 80000.
                counter++;
                failedCalls += locked ? 0 : 1;
                Mutex_unlock(mutex);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(threads * rounds, counter);
    EXPECT_EQ(0, failedCalls);
}

TEST_F(MutexTest, FreeSlotReleasesTheRecord) {
    IMutex* other = new_Mutex();
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(nullptr, other->free(other));
    EXPECT_EQ(nullptr, free_Mutex(nullptr));
}

TEST_F(MutexTest, ShortMemoryAnswersNullAndKeepsNothing) {
    sweepAllocatingCalls({
        {"new_Mutex",
         [] {
             IMutex* made = new_Mutex();
             Outcome outcome =
                 outcomeOf(made != nullptr, made && Mutex_lock(made) && Mutex_unlock(made));
             free_Mutex(made);
             return outcome;
         }},
    });
}

} // namespace
