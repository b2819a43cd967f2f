// FailingHeap: the C++ heap of the test program, replaced so that a test can
// make its n-th request fail, as CRuntime_FailAllocation does for the core's
// counted allocator. Every form of operator new of this program goes through
// it; a failing request throws std::bad_alloc (or answers null for the
// nothrow forms), exactly as a real shortage would. One thread at a time.
#ifndef TESTS_LEAK_FAILINGHEAP_H
#define TESTS_LEAK_FAILINGHEAP_H

#include <cstdint>

// The n-th operator new request from now fails; only that one. 0 turns the
// mode off.
void failHeapRequest(std::int64_t n);

// Whether the failure set by the last failHeapRequest was made.
bool heapFailureMade();

#endif
