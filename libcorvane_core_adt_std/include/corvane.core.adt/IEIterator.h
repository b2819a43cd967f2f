// IEIterator: a forward walk over the entries of a dictionary.
//
// The caller owns the iterator and releases it with `free`, which releases
// neither the entries nor their elements: those stay the dictionary's.
// `next` past the end answers null and `hasNext` false.
#ifndef CORVANE_CORE_ADT_IEITERATOR_H
#define CORVANE_CORE_ADT_IEITERATOR_H

#include <corvane.core.adt/IEntry.h>

namespace corvane {
namespace core {
namespace adt {

typedef struct _IEIterator {
    void* (*free)(void* self);          // releases the iterator, not the entries; null
    void (*reset)(void* self);          // back to the first entry
    const _IEntry* (*next)(void* self); // the next entry, borrowed
    corvane::core::bool32 (*hasNext)(const void* self); // 1 while an entry is left
} IEIterator;

} // namespace adt
} // namespace core
} // namespace corvane

#endif
