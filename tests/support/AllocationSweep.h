// AllocationSweep: runs a scenario once for every allocation request it
// makes, with that one request failing, and checks after every run that the
// core's counted allocator has every block back.
//
// sweepAllocationFailures(scenario) runs scenario(point) for n = 1, 2, ...
// A scenario builds what it needs first, then calls point.arm(); from there
// the n-th request of the swept allocator fails, and only that one. It runs
// its operations through point.failsIn(operation), which tells whether the
// failing request was made inside that operation, so that the scenario can
// expect the documented failure from that one and the success answer from
// every other. Checks made while armed must not allocate from the swept
// allocator (they would take the failure themselves); point.disarm() ends the
// armed stretch before checks or a cleanup that do, and answers whether the
// failure was made. The driver disarms what a scenario left armed.
//
// The sweep ends at the first run in which no failure was made: every
// request of that run was granted. It also ends after a run that failed the
// test (the runs after it would repeat the failure), and with a failure of
// its own when MOST_RUNS runs have not ended it. It answers the number of
// runs in which the failure was made.
//
// The swept allocator is the core's counted one unless the caller names
// another FailingAllocator (the leak tests sweep the C++ heap too). Between
// arm and disarm the driver itself allocates nothing.
//
// sweepAllocatingCalls is the sweep of the core's plain functions: each call
// arms, runs, judges its own answer (Outcome) and releases it, and must
// answer its success or its documented failure.
#ifndef VELORIN_TESTS_SUPPORT_ALLOCATIONSWEEP_H
#define VELORIN_TESTS_SUPPORT_ALLOCATIONSWEEP_H

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

// An allocator that a test can make fail: the n-th request from now fails
// (0 turns the mode off), and whether the failure set last was made.
struct FailingAllocator {
    const char* name;
    void (*failRequest)(::std::int64_t n);
    bool (*failureMade)();
};

inline const FailingAllocator COUNTED_ALLOCATOR{
    "counted", [](::std::int64_t n) { corvane::core::base::CRuntime_FailAllocation(n); },
    [] { return corvane::core::base::CRuntime_AllocationFailureMade() != 0; }};

// One run of a sweep: the n-th request after `arm` fails.
class FailurePoint {
public:
    FailurePoint(const FailingAllocator& allocator, ::std::int64_t n)
        : allocator_(allocator), n_(n) {}
    FailurePoint(const FailurePoint&) = delete;
    FailurePoint& operator=(const FailurePoint&) = delete;

    void arm() {
        allocator_.failRequest(n_);
        armed_ = true;
    }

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
        if (armed_) {
            allocator_.failRequest(0);
            armed_ = false;
        }
        return made_;
    }

private:
    bool madeSoFar() const { return armed_ && allocator_.failureMade(); }

    const FailingAllocator& allocator_;
    ::std::int64_t n_;
    bool armed_ = false;
    bool made_ = false;
};

namespace allocation_sweep {

// No scenario of the tests makes this many requests: a sweep that gets here
// has one whose requests never end.
const ::std::int64_t MOST_RUNS = 100000;

inline int failedPartsSoFar() {
    const ::testing::TestResult* result =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i) {
        failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    }
    return failed;
}

} // namespace allocation_sweep

template <typename Scenario>
::std::int64_t sweepAllocationFailures(Scenario scenario,
                                       const FailingAllocator& allocator = COUNTED_ALLOCATOR) {
    for (::std::int64_t n = 1; n <= allocation_sweep::MOST_RUNS; ++n) {
        SCOPED_TRACE(::std::string("request ") + ::std::to_string(n) + " of the " + allocator.name +
                     " allocator fails");
        const int failedBefore = allocation_sweep::failedPartsSoFar();
        const ::std::int64_t blocks = corvane::core::base::CRuntime_GetAllocationCount();
        FailurePoint point(allocator, n);
        scenario(point);
        const bool failed = point.disarm();
        EXPECT_EQ(blocks, corvane::core::base::CRuntime_GetAllocationCount())
            << "counted blocks kept or released twice";
        if (!failed) {
            return n - 1;
        }
        if (allocation_sweep::failedPartsSoFar() > failedBefore) {
            return n;
        }
    }
    ADD_FAILURE() << "every run up to " << allocation_sweep::MOST_RUNS << " made a failure";
    return allocation_sweep::MOST_RUNS;
}

// What one call answered, as the call judges it. Wrong is any answer that is
// neither the success nor the documented failure.
enum class Outcome { Success, Failure, Wrong };

inline ::std::ostream& operator<<(::std::ostream& out, Outcome outcome) {
    const char* names[] = {"success", "failure", "wrong answer"};
    return out << names[static_cast<int>(outcome)];
}

// Failure without an answer; else Success when the answer is right.
inline Outcome outcomeOf(bool answered, bool right) {
    if (!answered) {
        return Outcome::Failure;
    }
    return right ? Outcome::Success : Outcome::Wrong;
}

// Takes over a new text (null is the failure) and releases it.
inline Outcome textOutcome(char* text, const ::std::string& expected) {
    Outcome outcome = outcomeOf(text != nullptr, text && expected == text);
    corvane::core::base::free_CharString(text);
    return outcome;
}

// One allocating call of the core: it runs, judges its answer and releases
// it.
struct AllocatingCall {
    const char* name;
    ::std::function<Outcome()> run;
};

// Every call, swept: the documented failure or the success in each run that
// failed a request, the success in the run that failed none, and at least one
// request made.
inline void sweepAllocatingCalls(const ::std::vector<AllocatingCall>& calls) {
    for (const AllocatingCall& call : calls) {
        SCOPED_TRACE(call.name);
        const ::std::int64_t failedRuns = sweepAllocationFailures([&call](FailurePoint& point) {
            point.arm();
            const Outcome outcome = call.run();
            if (point.disarm()) {
                EXPECT_NE(Outcome::Wrong, outcome);
            } else {
                EXPECT_EQ(Outcome::Success, outcome) << "every request was granted";
            }
        });
        EXPECT_LT(0, failedRuns) << "the call asked for no memory";
    }
}

#endif
