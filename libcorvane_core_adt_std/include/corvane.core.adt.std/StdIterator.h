// StdIterator: the snapshot iterator over elements that every core container
// answers from its `elements`-like operations.
//
// The container fills a new iterator with StdIterator_addElement before it
// hands it out; the iterator then visits exactly those elements, in the order
// they were added, whatever happens to the container later. The caller owns
// the iterator and releases it with its `free`, which releases the snapshot
// list and leaves every element untouched. Elements answered by `next` are
// borrowed from the container; `next` past the end answers null.
// Out of memory: `new_StdIterator` answers null with nothing left allocated,
// and StdIterator_addElement answers 0 and appends nothing; a container then
// releases the half-filled iterator and answers null, never a partial snapshot.
#ifndef CORVANE_CORE_ADT_STD_STDITERATOR_H
#define CORVANE_CORE_ADT_STD_STDITERATOR_H

#include <corvane.core.adt.std/StdList.h>
#include <corvane.core.adt/IIterator.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _StdIterator {
    _IIterator super;             // filled by new_StdIterator
    _IList* positions;            // the items in visiting order, owned
    const _IPosition* current;    // list node of the next item; null when exhausted
    corvane::core::bool32 primed; // 0 until the first reset, next or hasNext
} StdIterator;

// New empty iterator, not primed; the caller releases it with its `free`.
// Null on failure.
StdIterator* new_StdIterator();

// Releases the snapshot list and the record, never the elements. Answers null.
void* free_StdIterator(void* self);

// Back to the first element.
void StdIterator_reset(void* self);

// The next element, borrowed; null when exhausted.
const void* StdIterator_next(void* self);

// 1 while an element is left.
corvane::core::bool32 StdIterator_hasNext(const void* self);

// Appends an element to visit; the iterator only borrows it. Answers 1, or 0
// (nothing appended) when the allocation fails.
corvane::core::bool32 StdIterator_addElement(StdIterator* self, const void* element);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
