// FuzzSupport: what every fuzz target of the converter shares: a way to report
// a broken invariant as a crash libFuzzer keeps, the counted-allocation
// balance check, and a reader of the settings bytes at the front of an input.
#ifndef VELORIN_FUZZ_FUZZSUPPORT_H
#define VELORIN_FUZZ_FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <corvane.core/CRuntime.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define VELORIN_FUZZ_HAS_SANITIZER_REPORT 1
#endif
#endif

// Ends the run abnormally with the broken invariant named, so that libFuzzer
// saves the input as a crash. The name goes through the sanitizers' report
// channel too, which stays open when the fuzzer silences standard error
// (-close_fd_mask=2).
[[noreturn]] inline void fuzzFailure(const char* invariant) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", invariant);
    std::fflush(stderr);
#ifdef VELORIN_FUZZ_HAS_SANITIZER_REPORT
    const std::string summary = std::string("fuzz invariant broken: ") + invariant;
    __sanitizer_report_error_summary(summary.c_str());
#endif
    std::abort();
}

inline void fuzzCheck(bool holds, const char* invariant) {
    if (!holds) {
        fuzzFailure(invariant);
    }
}

// Checks that everything obtained from the counted allocator inside its scope
// was given back by the end of it.
class CountedBalance {
public:
    CountedBalance() : start(corvane::core::base::CRuntime_GetAllocationCount()) {}
    CountedBalance(const CountedBalance&) = delete;
    CountedBalance& operator=(const CountedBalance&) = delete;
    ~CountedBalance() {
        fuzzCheck(corvane::core::base::CRuntime_GetAllocationCount() == start,
                  "the counted allocation count is back where it started");
    }

private:
    std::int64_t start;
};

// Takes settings bytes from the front of a fuzz input; a missing byte reads
// as 0, so every input, the empty one included, is usable.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    std::uint8_t takeByte() {
        if (size == 0) {
            return 0;
        }
        --size;
        return *data++;
    }

    // The bytes not taken yet.
    std::string rest() const { return std::string(reinterpret_cast<const char*>(data), size); }

private:
    const std::uint8_t* data;
    std::size_t size;
};

#endif
