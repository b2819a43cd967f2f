// CRuntime: the counted allocator of the procedural core, plus sleeping.
//
// Every record and every character string of the core is obtained through
// CRuntime_malloc / CRuntime_calloc and given back through CRuntime_free, which
// keep one process-wide count of blocks not yet released. A balanced program
// (or test) ends with CRuntime_GetAllocationCount() back at its starting value.
//
// Ownership: every block answered here belongs to the caller, who releases it
// with CRuntime_free. Failure: an allocation that fails answers null; nothing
// retries and nothing is printed; a failed request leaves the count as it
// was. The count is a plain variable: these functions assume one thread at a
// time. The object layer's Runtime test mode serialises only the requests
// made through Runtime; the core containers, and the object-layer types built
// on them, call here directly, unguarded.
#ifndef CORVANE_CORE_CRUNTIME_H
#define CORVANE_CORE_CRUNTIME_H

#include <cstddef>
#include <cstdint>

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace base {

// New uninitialised block of `size` bytes (counted); null on failure.
void* CRuntime_malloc(::std::size_t size);

// New zero-filled block of `count` elements of `size` bytes (counted); null on failure.
void* CRuntime_calloc(::std::size_t count, ::std::size_t size);

// Resizes a block obtained here; the count is not touched (the block stays one
// block), so it must not be used to start a block from null. Null on failure, when `block` is still
// valid and still owned by the caller.
void* CRuntime_realloc(void* block, ::std::size_t size);

// Releases a counted block; null is ignored. Answers null so that the caller
// can overwrite its handle: `p = CRuntime_free(p);` (cast for typed handles).
void* CRuntime_free(void* block);

// New zero-filled array of `newCount` pointer slots (counted) holding the first
// pointers of `array` (at most `newCount` of them); the old array is released.
// Null on failure, when the old array is kept and still owned by the caller.
void** CRuntime_recalloc(void** array, ::std::size_t oldCount, ::std::size_t newCount);

// As CRuntime_recalloc for elements of `elementSize` bytes each.
void* CRuntime_recalloc_type(void* array, ::std::size_t oldCount, ::std::size_t newCount,
                             ::std::size_t elementSize);

// The number of counted blocks obtained and not yet released.
::std::int64_t CRuntime_GetAllocationCount();

// Test mode: the `n`-th allocation request from now (malloc, calloc, realloc
// or recalloc, counted from 1) fails as a real failure would: null, the count
// untouched, any block passed in still valid. Only that one fails; later
// requests succeed again. 0 (or less) turns the mode off. One thread at a time.
void CRuntime_FailAllocation(::std::int64_t n);

// Whether the failure set by the last CRuntime_FailAllocation was made: a
// sweep over n stops at the first n whose run made none.
bool32 CRuntime_AllocationFailureMade();

// The system sleep: answers the seconds left when interrupted, else 0.
unsigned int CRuntime_SleepForSeconds(unsigned int seconds);

// The system usleep: answers 0 on success, -1 on failure.
int CRuntime_SleepForMicroseconds(unsigned int microseconds);

} // namespace base
} // namespace core
} // namespace corvane

#endif
