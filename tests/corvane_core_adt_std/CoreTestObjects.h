// Helpers shared by the core container tests: a fixture that checks the
// counted allocator is balanced at the end of every test, and a tiny core
// object that records how often it was released.
#ifndef VELORIN_TESTS_CORE_ADT_STD_CORETESTOBJECTS_H
#define VELORIN_TESTS_CORE_ADT_STD_CORETESTOBJECTS_H

#include <cstdint>

#include <gtest/gtest.h>

#include <corvane.core.adt/IObject.h>
#include <corvane.core/CRuntime.h>

// Every test of this fixture must give back every counted block it obtained.
class BalancedAllocationTest : public ::testing::Test {
protected:
    void SetUp() override { startCount_ = corvane::core::base::CRuntime_GetAllocationCount(); }
    void TearDown() override {
        EXPECT_EQ(startCount_, corvane::core::base::CRuntime_GetAllocationCount())
            << "counted allocations leaked or released twice";
    }

private:
    ::std::int64_t startCount_ = 0;
};

// A core object (operation record first, `free` first) that counts its
// releases in a variable of the test, so a test sees whether a container
// released it and how often.
struct ProbeObject {
    corvane::core::adt::IObject super;
    int* releases;
    int id;
};

inline void* free_ProbeObject(void* self) {
    ProbeObject* probe = static_cast<ProbeObject*>(self);
    ++*probe->releases;
    return corvane::core::base::CRuntime_free(probe);
}

inline ProbeObject* new_ProbeObject(int* releases, int id = 0) {
    ProbeObject* probe =
        static_cast<ProbeObject*>(corvane::core::base::CRuntime_calloc(1, sizeof(ProbeObject)));
    probe->super.free = free_ProbeObject;
    probe->releases = releases;
    probe->id = id;
    return probe;
}

#endif
