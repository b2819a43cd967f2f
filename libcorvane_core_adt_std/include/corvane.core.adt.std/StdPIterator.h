// StdPIterator: the snapshot iterator over positions that every core
// container answers from its `positions`-like operations.
//
// The container fills a new iterator with StdPIterator_addPosition before it
// hands it out; the iterator then visits exactly those positions, in the
// order they were added. The caller owns the iterator and releases it with
// its `free`, which releases the snapshot list and leaves every position (and
// its container) untouched. Positions answered by `next` are borrowed from
// the container; `next` past the end answers null.
// Out of memory: `new_StdPIterator` answers null with nothing left allocated,
// and StdPIterator_addPosition answers 0 and appends nothing; a container then
// releases the half-filled iterator and answers null, never a partial snapshot.
#ifndef CORVANE_CORE_ADT_STD_STDPITERATOR_H
#define CORVANE_CORE_ADT_STD_STDPITERATOR_H

#include <corvane.core.adt.std/StdList.h>
#include <corvane.core.adt/IPIterator.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _StdPIterator {
    _IPIterator super;            // filled by new_StdPIterator
    _IList* positions;            // the items in visiting order, owned
    const _IPosition* current;    // list node of the next item; null when exhausted
    corvane::core::bool32 primed; // 0 until the first reset, next or hasNext
} StdPIterator;

// New empty iterator, not primed; the caller releases it with its `free`.
// Null on failure.
StdPIterator* new_StdPIterator();

// Releases the snapshot list and the record, never the positions. Answers null.
void* free_StdPIterator(void* self);

// Back to the first position.
void StdPIterator_reset(void* self);

// The next position, borrowed; null when exhausted.
const _IPosition* StdPIterator_next(void* self);

// 1 while a position is left.
corvane::core::bool32 StdPIterator_hasNext(const void* self);

// Appends a position to visit; the iterator only borrows it. Answers 1, or 0
// (nothing appended) when the allocation fails.
corvane::core::bool32 StdPIterator_addPosition(StdPIterator* self, const _IPosition* position);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
