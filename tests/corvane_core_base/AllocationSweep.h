// AllocationSweep: runs a call once under every allocation failure it can
// meet. For n = 1, 2, ... the call runs with the n-th allocation request from
// its start failing, until a run in which no failure was made: every request
// of that run was granted, so it must succeed. Each run must answer its
// success or its documented failure, and once the call has released what it
// was answered the count of counted blocks must be back where it started.
// Shared by the tests of the core libraries.
#ifndef TESTS_CORVANE_CORE_BASE_ALLOCATIONSWEEP_H
#define TESTS_CORVANE_CORE_BASE_ALLOCATIONSWEEP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

// What one run answered, as the call judges it. Wrong is any answer that is
// neither the success nor the documented failure.
enum class Outcome { Success, Failure, Wrong };

inline std::ostream& operator<<(std::ostream& out, Outcome outcome) {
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
inline Outcome textOutcome(char* text, const std::string& expected) {
    Outcome outcome = outcomeOf(text != nullptr, text && expected == text);
    corvane::core::base::free_CharString(text);
    return outcome;
}

// One allocating call: it runs, judges its answer and releases it.
struct AllocatingCall {
    const char* name;
    std::function<Outcome()> run;
};

inline void sweepAllocationFailures(const AllocatingCall& call) {
    using namespace corvane::core::base;
    // No call of the core needs this many requests: a sweep that gets here
    // has a call whose requests never end.
    const std::int64_t MOST_REQUESTS = 100000;
    SCOPED_TRACE(call.name);
    for (std::int64_t n = 1; n <= MOST_REQUESTS; ++n) {
        SCOPED_TRACE("request " + std::to_string(n) + " fails");
        std::int64_t before = CRuntime_GetAllocationCount();
        CRuntime_FailAllocation(n);
        Outcome outcome = call.run();
        bool failureMade = CRuntime_AllocationFailureMade() != 0;
        CRuntime_FailAllocation(0);
        EXPECT_EQ(before, CRuntime_GetAllocationCount()) << "counted blocks kept or lost";
        if (!failureMade) {
            EXPECT_LT(1, n) << "the call asked for no memory";
            EXPECT_EQ(Outcome::Success, outcome) << "every request was granted";
            return;
        }
        EXPECT_NE(Outcome::Wrong, outcome);
    }
    ADD_FAILURE() << "still failing requests after " << MOST_REQUESTS;
}

inline void sweepAllocationFailures(const std::vector<AllocatingCall>& calls) {
    for (const AllocatingCall& call : calls) {
        sweepAllocationFailures(call);
    }
}

#endif
