// BalancedTest: the fixture of every test that must give back each block of
// the core's counted allocator it obtained. The count is taken before the
// test and compared after it. A fixture that builds more for its tests (a
// container, a factory) makes it after BalancedTest::SetUp and releases it
// before BalancedTest::TearDown, so that those blocks are checked too.
//
// Objects a process makes once and never releases (the shared empty String,
// the standard streams) must be made before the first test measures: by a
// global test environment of the test program that needs them.
#ifndef VELORIN_TESTS_SUPPORT_BALANCEDTEST_H
#define VELORIN_TESTS_SUPPORT_BALANCEDTEST_H

#include <cstdint>

#include <gtest/gtest.h>

#include <corvane.core/CRuntime.h>

class BalancedTest : public ::testing::Test {
protected:
    void SetUp() override { countBefore_ = corvane::core::base::CRuntime_GetAllocationCount(); }
    void TearDown() override {
        EXPECT_EQ(countBefore_, corvane::core::base::CRuntime_GetAllocationCount())
            << "counted blocks were kept or released twice";
    }

private:
    ::std::int64_t countBefore_ = 0;
};

#endif
