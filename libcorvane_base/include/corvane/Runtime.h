// Runtime: the object layer's facade over the core runtime.
//
// Counted memory allocation (the same counter as CRuntime_GetAllocationCount,
// so scratch buffers of the object layer show up in leak checks), process
// clocks, sleeping, and a test mode that serialises allocation through a core
// mutex and keeps a separate allocation counter for callers that want one.
// Runtime test mode does not nest (unlike Object's): startTest() switches it
// on, stopTest() switches it off.
//
// Ownership: malloc/calloc/realloc return memory the caller releases with
// Runtime::free. Nothing else hands out objects.
// Failures: allocation failure answers null. startTest() throws
// ::std::bad_alloc (by value, test mode still off) when its lock cannot be
// made; nothing else here throws.
#ifndef CORVANE_BASE_RUNTIME_H
#define CORVANE_BASE_RUNTIME_H

#include <corvane/Object.h>

#include <cstdint>
#include <cstdio>

namespace corvane {
namespace base {

class Runtime : public Object {
public:
    Runtime() = default;
    ~Runtime() override;

    // Counted allocation; the caller releases the block with Runtime::free.
    // Under test mode each call holds the runtime lock.
    static void* malloc(unsigned long size);
    static void* calloc(unsigned long count, unsigned long size);
    static void* realloc(void* block, unsigned long size);
    static void free(void* block);

    // Process clocks in clock ticks, as the core clock reports them:
    // elapsed ticks, user time and system time of this process.
    ::std::int64_t getUpTime() const;
    ::std::int64_t getUserTime() const;
    ::std::int64_t getSystemTime() const;

    // Sleeping; the answers are those of the system calls.
    static unsigned int sleepFor(unsigned int seconds);
    static int microSleepFor(unsigned int microseconds);

    // Test mode of the allocation facade. startTest() while it is on keeps
    // the existing lock; stopTest() while it is off does nothing.
    static void startTest();
    static void stopTest();
    static bool isTesting();

    // The facade's own counter; changed under the lock while test mode is on.
    static void incrementAllocationCount();
    static void decrementAllocationCount();
    static ::std::int64_t getAllocationCount();
    // Blocks of the core's counted allocator not yet released.
    static ::std::int64_t getCRuntimeAllocationCount();

    // Writes one line to stream:
    // "Runtime::printMemorySummary: objects: %lli news: %lli mallocs: %lli\n"
    // with the object count, this facade's count and the core's count.
    static void printMemorySummary(::std::FILE* stream);
};

} // namespace base
} // namespace corvane

#endif
