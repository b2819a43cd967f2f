// The replaced operator new and delete of the test program; see FailingHeap.h.
#include "FailingHeap.h"

#include <cstdlib>
#include <new>

namespace {

// Counts down to the failing request; 0 means off or already spent.
std::int64_t requestsBeforeFailure = 0;
bool failureMade = false;

bool shouldFail() {
    // With n = 3 the count goes to 2, then 1, and the third request takes it to 0 and fails. The
    // zero test must come first, or every later request would fail too.
    if (requestsBeforeFailure == 0 || --requestsBeforeFailure > 0) {
        return false;
    }
    failureMade = true;
    return true;
}

void* allocate(std::size_t size) {
    if (shouldFail()) {
        return nullptr;
    }
    // malloc(0) may return null, which allocateOrThrow would take for a shortage.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size) {
    if (void* block = allocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}

} // namespace

void failHeapRequest(std::int64_t n) {
    requestsBeforeFailure = n > 0 ? n : 0;
    // Turning the mode off clears this too, so read heapFailureMade first.
    failureMade = false;
}

bool heapFailureMade() {
    return failureMade;
}

void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}

void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}

// Must not reach allocateOrThrow: an exception leaving a noexcept function ends the process.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

// Pairs with the malloc in allocate; null is accepted.
void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete[](void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
