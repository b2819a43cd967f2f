/*
 * Checks time records, which hold a moment in seconds and its local-time text, and the clock,
 * which works as a stopwatch and as a source of readings. The time tests run with the zone set to
 * UTC, because the expected texts depend on it, and the fixture restores the old zone afterwards.
 * Values that depend on the moment of the run are checked by bounds, taken from readings made in a
 * known order, and not by exact numbers.
 */
#include "AllocationSweep.h"
#include "BalancedTest.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include <corvane.core/CRuntime.h>
#include <corvane.core/Clock.h>
#include <corvane.core/Time.h>

using namespace corvane::core::base;

namespace {

// Runs the test in universal time, so that local-time texts are known.
class TimeTest : public BalancedTest {
protected:
    // The base class is set up first and torn down last. The old zone is copied before setenv can
    // invalidate the text, and tzset makes the C library take up the new one.
    void SetUp() override {
        BalancedTest::SetUp();
        const char* zone = std::getenv("TZ");
        hadZone_ = zone != nullptr;
        savedZone_ = zone ? zone : "";
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // hadZone_ tells an unset TZ from an empty one; on Linux an empty TZ would select UTC in place
    // of the system's zone.
    void TearDown() override {
        if (hadZone_) {
            ::setenv("TZ", savedZone_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
        BalancedTest::TearDown();
    }

private:
    bool hadZone_ = false;
    std::string savedZone_;
};

TEST_F(TimeTest, TextIsTheLocalTimeWithoutLineFeed) {
    struct Case {
        std::time_t seconds;
        // A day below ten is padded with a blank, hence the two blanks in "Jan  1"; the last row
        // is a leap day.
        const char* expected;
    } cases[] = {
        {0, "Thu Jan  1 00:00:00 1970"},
        {533239368, "Mon Nov 24 18:02:48 1986"},
        {951782400, "Tue Feb 29 00:00:00 2000"},
    };
    for (const Case& c : cases) {
        ITime* time = new_Time(c.seconds);
        ASSERT_NE(nullptr, time);
        EXPECT_STREQ(c.expected, Time_getTextual(time)) << c.seconds;
        EXPECT_EQ(c.seconds, Time_getSecondsSinceEpoch(time));
        EXPECT_EQ(nullptr, free_Time(time));
    }
}

TEST_F(TimeTest, CopyAndNowAreNewRecords) {
    // The two readings enclose the one under test, so the bounds hold however slowly the test
    // runs.
    std::time_t before = std::time(nullptr);
    ITime* now = Time_Now();
    std::time_t after = std::time(nullptr);
    ASSERT_NE(nullptr, now);
    EXPECT_LE(before, Time_getSecondsSinceEpoch(now));
    EXPECT_GE(after, Time_getSecondsSinceEpoch(now));

    ITime* copy = now->copy(now);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(now, copy);
    // This compares addresses and the next check compares characters: the copy has a text of its
    // own with the same content.
    EXPECT_NE(Time_getTextual(now), Time_getTextual(copy));
    EXPECT_STREQ(Time_getTextual(now), copy->getTextual(copy));
    EXPECT_EQ(now->getSecondsSinceEpoch(now), Time_getSecondsSinceEpoch(copy));
    EXPECT_EQ(nullptr, copy->free(copy));
    free_Time(now);
}

class ClockTest : public BalancedTest {};

TEST_F(ClockTest, StopwatchMeasuresMicroseconds) {
    IClock* clock = new_Clock();
    ASSERT_NE(nullptr, clock);
    EXPECT_EQ(0, clock->startTime);
    EXPECT_EQ(0, clock->stopTime);
    EXPECT_EQ(0, Clock_getInterval(clock)) << "never started";

    std::int64_t started = Clock_start(clock);
    EXPECT_EQ(started, clock->startTime);
    CRuntime_SleepForMicroseconds(20000);
    // The interval of a running clock reaches up to now; only after the stop is it the fixed
    // difference of the two stored readings.
    EXPECT_GE(Clock_getInterval(clock), 20000) << "running";
    CRuntime_SleepForMicroseconds(1000);
    std::int64_t interval = Clock_stop(clock);
    // Both sleeps, 20000 and 1000, lie between start and stop; the sleep after the stop must not
    // count.
    EXPECT_GE(interval, 21000);
    EXPECT_LT(interval, 60 * 1000000LL) << "readings are microseconds";
    EXPECT_EQ(clock->stopTime - clock->startTime, interval);
    CRuntime_SleepForMicroseconds(1000);
    EXPECT_EQ(interval, clock->getInterval(clock)) << "stopped: the interval stays";
    EXPECT_EQ(nullptr, clock->free(clock));
}

TEST_F(ClockTest, ReadingsAgreeWithTheSystemClock) {
    std::int64_t seconds = Clock_GetSecondsSinceEpoch();
    std::int64_t microseconds = Clock_GetMicroSecondsSinceEpoch();
    std::int64_t asInt = Clock_GetTimeAsInt();
    EXPECT_LE(seconds, microseconds / 1000000);
    // A second may turn between the two readings, so a difference of 1 is allowed.
    EXPECT_LE(microseconds / 1000000 - seconds, 1);
    EXPECT_LE(asInt - seconds, 1);
    EXPECT_LE(seconds - asInt, 1);
}

TEST_F(ClockTest, ProcessClocksDoNotRunBackwards) {
    std::int64_t uptime = Clock_GetUptime();
    std::int64_t user = Clock_GetUserTime();
    std::int64_t system = Clock_GetSystemTime();
    std::int64_t cycles = Clock_GetClockCyclesUsed();
    // volatile keeps the compiler from dropping the loop, whose work must show in the cycle count.
    volatile double sink = 0;
    for (int i = 0; i < 2000000; i++) {
        sink = sink + i * 0.5;
    }
    EXPECT_GE(Clock_GetUptime(), uptime);
    EXPECT_GE(Clock_GetUserTime(), user);
    EXPECT_GE(Clock_GetSystemTime(), system);
    EXPECT_GT(Clock_GetClockCyclesUsed(), cycles) << "work was done";
    EXPECT_GE(user, 0);
}

// Takes over a time record; right when it holds the epoch and its text.
Outcome epochOutcome(ITime* time) {
    Outcome outcome = outcomeOf(time != nullptr, time && Time_getSecondsSinceEpoch(time) == 0 &&
                                                     std::string("Thu Jan  1 00:00:00 1970") ==
                                                         Time_getTextual(time));
    free_Time(time);
    return outcome;
}

// The records of both kinds, whole or null under each failing request.
TEST_F(TimeTest, ShortMemoryAnswersNullAndKeepsNothing) {
    ITime* epoch = new_Time(0);
    ASSERT_NE(nullptr, epoch);
    sweepAllocatingCalls({
        {"new_Time", [] { return epochOutcome(new_Time(0)); }},
        {"Time_copy", [epoch] { return epochOutcome(Time_copy(epoch)); }},
        {"Time_Now",
         [] {
             ITime* now = Time_Now();
             // A local-time text of this era: "Www Mmm dd hh:mm:ss yyyy".
             Outcome outcome =
                 outcomeOf(now != nullptr, now && std::string(Time_getTextual(now)).size() == 24);
             free_Time(now);
             return outcome;
         }},
        {"new_Clock",
         [] {
             IClock* clock = new_Clock();
             Outcome outcome = outcomeOf(clock != nullptr, clock && Clock_getInterval(clock) == 0);
             free_Clock(clock);
             return outcome;
         }},
    });
    free_Time(epoch);
}

} // namespace
