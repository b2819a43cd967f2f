// StdEIterator: the snapshot iterator over dictionary entries.
//
// The containers fill it with `StdEIterator_addEntry` before handing it out;
// the caller owns the iterator and releases it with `free`, which releases
// its item list but never the entries. Items appended before the first
// `next` or `hasNext` are all visited. `next` past the end answers null.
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

StdEIterator* new_StdEIterator(); // empty; the caller frees it
void* free_StdEIterator(void* self);
void StdEIterator_reset(void* self);
const _IEntry* StdEIterator_next(void* self);
corvane::core::bool32 StdEIterator_hasNext(const void* self);
void StdEIterator_addEntry(StdEIterator* self, const _IEntry* entry); // the entry stays borrowed

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
