// Clock: a stopwatch record and the process clocks.
//
// An IClock record is made by new_Clock (all readings 0; the caller owns it)
// and released with free_Clock (or its `free` slot), which answers null.
// Stopwatch readings are microseconds since the epoch; the class functions
// (capitalised) need no record. Failure: new_Clock answers null when memory
// is short; a system clock that cannot be read reads as 0.
#ifndef CORVANE_CORE_CLOCK_H
#define CORVANE_CORE_CLOCK_H

#include <cstdint>

namespace corvane {
namespace core {
namespace base {

// Contract: `free` releases the record and answers null; start/stop/getInterval
// work on the record; the capitalised slots are the class functions below.
typedef struct _IClock {
    void* (*free)(void* self); // releases the record; null
    ::std::int64_t (*start)(_IClock* self);
    ::std::int64_t (*stop)(_IClock* self);
    ::std::int64_t (*getInterval)(const _IClock* self);
    ::std::int64_t (*GetTimeAsInt)();
    ::std::int64_t (*GetUserTime)();
    ::std::int64_t (*GetSystemTime)();
    ::std::int64_t (*GetUptime)();
    ::std::int64_t (*GetMicroSecondsSinceEpoch)();
    ::std::int64_t (*GetSecondsSinceEpoch)();
    ::std::int64_t (*GetClockCyclesUsed)();

    ::std::int64_t startTime; // reading at start; 0 when never started
    ::std::int64_t stopTime;  // reading at stop; 0 when never stopped
    ::std::int64_t interval;  // stopTime - startTime once stopped
} IClock;

// New stopwatch, all readings 0; null on failure.
IClock* new_Clock();

// Releases the record; answers null. Null is ignored.
IClock* free_Clock(IClock* self);

// Stores and answers the present reading as the start.
::std::int64_t Clock_start(IClock* self);

// Stores the present reading as the stop; answers the interval since the start.
::std::int64_t Clock_stop(IClock* self);

// 0 when never started; the stored interval once stopped; else the time running so far.
::std::int64_t Clock_getInterval(const IClock* self);

// The system time: seconds since the epoch.
::std::int64_t Clock_GetTimeAsInt();

// User and system processor time of the process, in clock ticks.
::std::int64_t Clock_GetUserTime();
::std::int64_t Clock_GetSystemTime();

// Elapsed clock ticks since an arbitrary fixed point (the times() result).
::std::int64_t Clock_GetUptime();

// Microseconds since the epoch; 0 when the system clock cannot be read.
::std::int64_t Clock_GetMicroSecondsSinceEpoch();

// Seconds since the epoch; 0 when the system clock cannot be read.
::std::int64_t Clock_GetSecondsSinceEpoch();

// Processor time used, in the system clock() units.
::std::int64_t Clock_GetClockCyclesUsed();

} // namespace base
} // namespace core
} // namespace corvane

#endif
