// CoreBalance: a fixture that fails a test whose objects leave blocks of the
// core's counted allocator behind (core strings of Strings and exceptions,
// scratch buffers of FormattedString).
#ifndef VELORIN_TESTS_CORVANE_BASE_COREBALANCE_H
#define VELORIN_TESTS_CORVANE_BASE_COREBALANCE_H

#include <corvane/String.h>

#include <corvane.core/CRuntime.h>

#include <gtest/gtest.h>

#include <cstdint>

class CoreBalance : public ::testing::Test {
protected:
    void SetUp() override {
        corvane::base::String::emptyString();
        start = corvane::core::base::CRuntime_GetAllocationCount();
    }
    void TearDown() override {
        EXPECT_EQ(start, corvane::core::base::CRuntime_GetAllocationCount())
            << "core blocks left behind";
    }

private:
    std::int64_t start = 0;
};

#endif
