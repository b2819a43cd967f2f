// BalancedTest: fixture for core tests. Every test must give back all the
// counted memory it obtained, so the count is compared on the way out.
#ifndef TESTS_CORVANE_CORE_BASE_BALANCEDTEST_H
#define TESTS_CORVANE_CORE_BASE_BALANCEDTEST_H

#include <gtest/gtest.h>

#include <corvane.core/CRuntime.h>

class BalancedTest : public ::testing::Test {
protected:
    void SetUp() override { startCount_ = corvane::core::base::CRuntime_GetAllocationCount(); }
    void TearDown() override {
        EXPECT_EQ(startCount_, corvane::core::base::CRuntime_GetAllocationCount())
            << "counted blocks were not given back";
    }

private:
    ::std::int64_t startCount_ = 0;
};

#endif
