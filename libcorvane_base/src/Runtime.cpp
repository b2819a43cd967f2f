// Runtime: counted allocation and clocks over the core runtime. The test-mode
// state is file-local: only Runtime's static operations touch it.
#include <corvane/Runtime.h>

#include <corvane.core.threads/Mutex.h>
#include <corvane.core/CRuntime.h>
#include <corvane.core/Clock.h>

#include <new>

namespace corvane {
namespace base {

namespace {

using ::corvane::core::threads::IMutex;
namespace core = ::corvane::core::base;

bool test = false;
// Exists exactly while test is set.
IMutex* lock = nullptr;
::std::int64_t allocationCount = 0;

// Runs call while holding the lock when test mode is on.
template <typename Call> auto underLock(Call call) -> decltype(call()) {
    if (!test) {
        return call();
    }
    lock->lock(lock);
    struct Release {
        ~Release() { lock->unlock(lock); }
    } release;
    return call();
}

} // namespace

Runtime::~Runtime() = default;

void* Runtime::malloc(unsigned long size) {
    return underLock([size] { return core::CRuntime_malloc(size); });
}

void* Runtime::calloc(unsigned long count, unsigned long size) {
    return underLock([count, size] { return core::CRuntime_calloc(count, size); });
}

void* Runtime::realloc(void* block, unsigned long size) {
    return underLock([block, size] { return core::CRuntime_realloc(block, size); });
}

void Runtime::free(void* block) {
    underLock([block] { return core::CRuntime_free(block); });
}

::std::int64_t Runtime::getUpTime() const {
    return core::Clock_GetUptime();
}

::std::int64_t Runtime::getUserTime() const {
    return core::Clock_GetUserTime();
}

::std::int64_t Runtime::getSystemTime() const {
    return core::Clock_GetSystemTime();
}

unsigned int Runtime::sleepFor(unsigned int seconds) {
    return core::CRuntime_SleepForSeconds(seconds);
}

int Runtime::microSleepFor(unsigned int microseconds) {
    return core::CRuntime_SleepForMicroseconds(microseconds);
}

// A second startTest() keeps the lock it has instead of leaking it, and a
// stopTest() without test mode has no lock to release.
void Runtime::startTest() {
    if (!test) {
        lock = ::corvane::core::threads::new_Mutex();
        if (lock == nullptr) {
            throw ::std::bad_alloc();
        }
        test = true;
    }
}

void Runtime::stopTest() {
    if (test) {
        test = false;
        lock = static_cast<IMutex*>(lock->free(lock));
    }
}

bool Runtime::isTesting() {
    return test;
}

void Runtime::incrementAllocationCount() {
    underLock([] { return ++allocationCount; });
}

void Runtime::decrementAllocationCount() {
    underLock([] { return --allocationCount; });
}

::std::int64_t Runtime::getAllocationCount() {
    return underLock([] { return allocationCount; });
}

::std::int64_t Runtime::getCRuntimeAllocationCount() {
    return underLock([] { return core::CRuntime_GetAllocationCount(); });
}

void Runtime::printMemorySummary(::std::FILE* stream) {
    ::std::int64_t objects = Object::getObjectCount();
    ::std::int64_t news = getAllocationCount();
    ::std::int64_t mallocs = getCRuntimeAllocationCount();
    ::std::fprintf(stream, "Runtime::printMemorySummary: objects: %lli news: %lli mallocs: %lli\n",
                   static_cast<long long>(objects), static_cast<long long>(news),
                   static_cast<long long>(mallocs));
}

} // namespace base
} // namespace corvane
