// StdEIterator: the snapshot iterator over dictionary entries.
//
// The containers fill it with `StdEIterator_addEntry` before handing it out;
// the caller owns the iterator and releases it with `free`, which releases
// its item list but never the entries. Items appended before the first
// `next` or `hasNext` are all visited. `next` past the end answers null.
// Out of memory: `new_StdEIterator` answers null with nothing left allocated,
// and `StdEIterator_addEntry` answers 0 and appends nothing; a container then
// releases the half-filled iterator and answers null, never a partial snapshot.
#ifndef CORVANE_CORE_ADT_STD_STDEITERATOR_H
#define CORVANE_CORE_ADT_STD_STDEITERATOR_H

#include <corvane.core.adt.std/StdList.h>
#include <corvane.core.adt/IEIterator.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _StdEIterator {
    _IEIterator super;            // free_StdEIterator, reset, next, hasNext
    _IList* positions;            // owned list of the entries, in visiting order
    const _IPosition* current;    // list position of the next entry; null when exhausted
    corvane::core::bool32 primed; // set by the first reset
} StdEIterator;

StdEIterator* new_StdEIterator(); // empty; the caller frees it; null on failure
void* free_StdEIterator(void* self);
void StdEIterator_reset(void* self);
const _IEntry* StdEIterator_next(void* self);
corvane::core::bool32 StdEIterator_hasNext(const void* self);
// Appends an entry, which stays borrowed; 1, or 0 (nothing appended) on failure.
corvane::core::bool32 StdEIterator_addEntry(StdEIterator* self, const _IEntry* entry);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
