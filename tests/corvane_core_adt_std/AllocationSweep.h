// The sweep of allocation failures for the core container tests: a scenario
// is run once for every allocation request it makes, with that one request
// failing, and every run must give back every block it obtained.
//
// A scenario builds what it needs first, then calls `arm`; from there the
// n-th request fails. It runs its operations through `failsIn`, which tells
// whether the failing request was made inside that operation, so the
// scenario can expect the documented failure from that one and the success
// answer from every other. Checks made while armed must not allocate (they
// would take the failure themselves); `disarm` ends the armed stretch before
// checks or a cleanup that do.
#ifndef VELORIN_TESTS_CORE_ADT_STD_ALLOCATIONSWEEP_H
#define VELORIN_TESTS_CORE_ADT_STD_ALLOCATIONSWEEP_H

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include <corvane.core/CRuntime.h>

// One run of a sweep: the n-th allocation request after `arm` fails.
class FailurePoint {
public:
    explicit FailurePoint(::std::int64_t n) : n_(n) {}
    FailurePoint(const FailurePoint&) = delete;
    FailurePoint& operator=(const FailurePoint&) = delete;

    void arm() { corvane::core::base::CRuntime_FailAllocation(n_); }

    // Runs `operation`; whether the failing request was made inside it.
    template <typename Operation> bool failsIn(Operation operation) {
        const bool before = madeSoFar();
        operation();
        const bool during = !before && madeSoFar();
        made_ = made_ || during;
        return during;
    }

    // Ends the armed stretch; answers whether a request of the run failed.
    bool disarm() {
        made_ = made_ || madeSoFar();
        corvane::core::base::CRuntime_FailAllocation(0);
        return made_;
    }

private:
    static bool madeSoFar() { return corvane::core::base::CRuntime_AllocationFailureMade() != 0; }

    ::std::int64_t n_;
    bool made_ = false;
};

// Runs `scenario(point)` for n = 1, 2, ... until a run makes no failure, and
// checks after every run that the count of blocks is back where it was.
// Answers the number of runs in which a request failed.
template <typename Scenario>::std::int64_t sweepAllocationFailures(Scenario scenario) {
    const ::std::int64_t limit = 10000;
    for (::std::int64_t n = 1; n <= limit; ++n) {
        SCOPED_TRACE("allocation request " + ::std::to_string(n) + " fails");
        const ::std::int64_t before = corvane::core::base::CRuntime_GetAllocationCount();
        FailurePoint point(n);
        scenario(point);
        const bool failed = point.disarm();
        EXPECT_EQ(before, corvane::core::base::CRuntime_GetAllocationCount())
            << "blocks leaked or released twice";
        if (!failed) {
            return n - 1;
        }
    }
    ADD_FAILURE() << "every run up to " << limit << " requests made a failure";
    return limit;
}

#endif
