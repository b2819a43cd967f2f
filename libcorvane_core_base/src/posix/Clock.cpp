// Clock: the stopwatch record and the process clocks of a POSIX system.
#include <corvane.core/Clock.h>

#include <cstddef>
#include <ctime>
#include <sys/time.h>
#include <sys/times.h>

#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace base {

static_assert(offsetof(IClock, free) == 0, "free must open the clock record");

namespace {

void* freeClockRecord(void* self) {
    return free_Clock(static_cast<IClock*>(self));
}

} // namespace

IClock* new_Clock() {
    IClock* self = static_cast<IClock*>(CRuntime_calloc(1, sizeof(IClock)));
    if (!self) {
        return nullptr;
    }
    self->free = freeClockRecord;              // the record
    self->start = Clock_start;                 // stores the start reading
    self->stop = Clock_stop;                   // stores the stop, answers the interval
    self->getInterval = Clock_getInterval;     // stored or running interval
    self->GetTimeAsInt = Clock_GetTimeAsInt;   // seconds since the epoch
    self->GetUserTime = Clock_GetUserTime;     // user ticks of the process
    self->GetSystemTime = Clock_GetSystemTime; // system ticks of the process
    self->GetUptime = Clock_GetUptime;         // elapsed ticks
    self->GetMicroSecondsSinceEpoch = Clock_GetMicroSecondsSinceEpoch; // wall clock, microseconds
    self->GetSecondsSinceEpoch = Clock_GetSecondsSinceEpoch;           // wall clock, seconds
    self->GetClockCyclesUsed = Clock_GetClockCyclesUsed; // processor time, clock() units
    return self;
}

IClock* free_Clock(IClock* self) {
    return static_cast<IClock*>(CRuntime_free(self));
}

::std::int64_t Clock_start(IClock* self) {
    self->startTime = Clock_GetMicroSecondsSinceEpoch();
    return self->startTime;
}

::std::int64_t Clock_stop(IClock* self) {
    self->stopTime = Clock_GetMicroSecondsSinceEpoch();
    self->interval = self->stopTime - self->startTime;
    return self->interval;
}

::std::int64_t Clock_getInterval(const IClock* self) {
    if (self->startTime == 0) {
        return 0;
    }
    if (self->stopTime != 0) {
        return self->interval;
    }
    return Clock_GetMicroSecondsSinceEpoch() - self->startTime;
}

::std::int64_t Clock_GetTimeAsInt() {
    return static_cast<::std::int64_t>(::std::time(nullptr));
}

::std::int64_t Clock_GetUserTime() {
    struct tms usage;
    ::times(&usage);
    return static_cast<::std::int64_t>(usage.tms_utime);
}

::std::int64_t Clock_GetSystemTime() {
    struct tms usage;
    ::times(&usage);
    return static_cast<::std::int64_t>(usage.tms_stime);
}

::std::int64_t Clock_GetUptime() {
    struct tms usage;
    return static_cast<::std::int64_t>(::times(&usage));
}

// Whole microseconds (seconds times a million): seconds times a thousand plus
// microseconds, as an older reading did, mixes two units and is not monotonic.
::std::int64_t Clock_GetMicroSecondsSinceEpoch() {
    struct timeval now;
    if (::gettimeofday(&now, nullptr) != 0) {
        return 0;
    }
    return static_cast<::std::int64_t>(now.tv_sec) * 1000000 + now.tv_usec;
}

::std::int64_t Clock_GetSecondsSinceEpoch() {
    struct timeval now;
    if (::gettimeofday(&now, nullptr) != 0) {
        return 0;
    }
    return static_cast<::std::int64_t>(now.tv_sec);
}

::std::int64_t Clock_GetClockCyclesUsed() {
    return static_cast<::std::int64_t>(::std::clock());
}

} // namespace base
} // namespace core
} // namespace corvane
