/*
 * Checks the object counter of Object, which moves only while test mode is on. Test mode nests, so
 * each startTest() needs its own stopTest(). The tests compare against a count read beforehand,
 * because the counter is shared by the whole process. The last test checks the counting helper
 * class itself.
 */
#include <corvane/Object.h>

#include "CountedObject.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using corvane::Object;

namespace {

// Keeps object test mode on for the life of the guard.
class Counting {
public:
    // Being tied to scope, the stop also runs when a test returns early.
    Counting() { Object::startTest(); }
    ~Counting() { Object::stopTest(); }
};

} // namespace

TEST(ObjectCounting, CountsConstructionsCopiesAndDeletionsWhileOn) {
    Counting on;
    const auto before = Object::getObjectCount();
    Object* first = new Object();
    CountedObject second(7);
    CountedObject third(second);
    delete first;
    // Three constructions, the copy among them, and one deletion: 3 - 1 = 2.
    EXPECT_EQ(before + 2, Object::getObjectCount());
}

TEST(ObjectCounting, LeavesTheCountAloneWhileOff) {
    const auto before = Object::getObjectCount();
    {
        Object plain;
        Object* made = new Object();
        delete made;
        CountedObject kept(1);
        EXPECT_EQ(before, Object::getObjectCount());
    }
    EXPECT_EQ(before, Object::getObjectCount());
}

TEST(ObjectCounting, NestedStartsNeedAsManyStops) {
    Object::startTest();
    Object::startTest();
    // One of two starts is still open here, so counting must go on.
    Object::stopTest();

    auto before = Object::getObjectCount();
    Object* stillCounted = new Object();
    EXPECT_EQ(before + 1, Object::getObjectCount()) << "the inner stopTest switched counting off";
    delete stillCounted;

    Object::stopTest();
    // Read again, since the last stop freezes the count at whatever value it has by now.
    before = Object::getObjectCount();
    Object notCounted;
    EXPECT_EQ(before, Object::getObjectCount()) << "the outer stopTest left counting on";
}

TEST(ObjectCounting, CountsAcrossThreadsWithoutLosingChanges) {
    Counting on;
    const auto before = Object::getObjectCount();
    const int threads = 4;
    const int rounds = 20000;
    // Sized up front, so that each thread writes only its own slot and the vector does not move.
    std::vector<Object*> survivors(threads, nullptr);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&survivors, t] {
            for (int i = 0; i < rounds; ++i) {
                // 4 threads make 80000 such pairs in total. They cancel out, so an update lost
                // between threads would leave the final count off by some amount.
                delete new Object();
            }
            survivors[t] = new Object();
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(before + threads, Object::getObjectCount());
    for (Object* survivor : survivors) {
        delete survivor;
    }
    EXPECT_EQ(before, Object::getObjectCount());
}

TEST(ObjectCountingDeathTest, UnmatchedStopAborts) {
    Object::startTest();
    Object::stopTest();
    // The abort happens in a child process, so this test program goes on running.
    EXPECT_DEATH(Object::stopTest(),
                 "^Object::stopTest\\(\\): called on non-testing object, aborting!\n$");
}

TEST(CountedObjectSupport, CountsDeletionThroughTheObjectRoot) {
    CountedObject::reset();
    Object* held = new CountedObject(3);
    // The clone counts as a second construction, which gives two constructed and, after the
    // deletion of held, one destroyed.
    CountedObject* twin = static_cast<CountedObject*>(static_cast<CountedObject*>(held)->clone());
    delete held;
    EXPECT_EQ(2, CountedObject::constructed());
    EXPECT_EQ(1, CountedObject::destroyed());
    EXPECT_EQ(3, twin->value());
    delete twin;
    EXPECT_EQ(0, CountedObject::live());
}
