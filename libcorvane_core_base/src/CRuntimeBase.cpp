// CRuntimeBase: the counted allocator. Every block of the core passes through
// here so that the count of live blocks shows whether all memory came back.
#include <corvane.core/CRuntime.h>

#include <cstdlib>
#include <cstring>

namespace corvane {
namespace core {
namespace base {

namespace {

// Blocks obtained and not yet released; one thread at a time (see CRuntime.h).
::std::int64_t allocationCount = 0;

// The test mode: requests still to go before the one that fails (0: none
// fails), and whether a failure was made since the mode was last set.
::std::int64_t requestsBeforeFailure = 0;
bool32 failureMade = 0;

// Counts one request down; answers whether it is the one to fail.
bool shouldFail() {
    if (requestsBeforeFailure == 0) {
        return false;
    }
    if (--requestsBeforeFailure > 0) {
        return false;
    }
    failureMade = 1;
    return true;
}

// A block the C library answered; counted only when there is one.
void* counted(void* block) {
    if (block) {
        allocationCount++;
    }
    return block;
}

} // namespace

void* CRuntime_malloc(::std::size_t size) {
    return shouldFail() ? nullptr : counted(::std::malloc(size));
}

void* CRuntime_calloc(::std::size_t count, ::std::size_t size) {
    return shouldFail() ? nullptr : counted(::std::calloc(count, size));
}

void* CRuntime_realloc(void* block, ::std::size_t size) {
    return shouldFail() ? nullptr : ::std::realloc(block, size);
}

void* CRuntime_free(void* block) {
    if (block) {
        allocationCount--;
        ::std::free(block);
    }
    return nullptr;
}

void* CRuntime_recalloc_type(void* array, ::std::size_t oldCount, ::std::size_t newCount,
                             ::std::size_t elementSize) {
    void* grown = CRuntime_calloc(newCount, elementSize);
    if (!grown) {
        return nullptr;
    }
    // A shrinking call keeps only what fits, rather than writing past the new block.
    ::std::size_t kept = oldCount < newCount ? oldCount : newCount;
    if (array && kept > 0) {
        ::std::memcpy(grown, array, kept * elementSize);
    }
    CRuntime_free(array);
    return grown;
}

void** CRuntime_recalloc(void** array, ::std::size_t oldCount, ::std::size_t newCount) {
    return static_cast<void**>(CRuntime_recalloc_type(array, oldCount, newCount, sizeof(void*)));
}

::std::int64_t CRuntime_GetAllocationCount() {
    return allocationCount;
}

void CRuntime_FailAllocation(::std::int64_t n) {
    requestsBeforeFailure = n > 0 ? n : 0;
    failureMade = 0;
}

bool32 CRuntime_AllocationFailureMade() {
    return failureMade;
}

} // namespace base
} // namespace core
} // namespace corvane
