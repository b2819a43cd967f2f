// Helpers of the core container tests: a tiny core object that records how
// often it was released, and the balance fixture of tests/support that every
// one of them uses.
#ifndef VELORIN_TESTS_CORE_ADT_STD_CORETESTOBJECTS_H
#define VELORIN_TESTS_CORE_ADT_STD_CORETESTOBJECTS_H

#include <cstdint>

#include "BalancedTest.h"
#include <corvane.core.adt/IObject.h>
#include <corvane.core/CRuntime.h>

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
