// IPIterator: a forward walk over the positions of a container.
//
// The caller owns the iterator and releases it with `free`; the positions it
// answers are borrowed and stay valid while the iterator lives. `next` past
// the end answers null.
#ifndef CORVANE_CORE_ADT_IPITERATOR_H
#define CORVANE_CORE_ADT_IPITERATOR_H

#include <corvane.core.adt/IPosition.h>

namespace corvane {
namespace core {
namespace adt {

typedef struct _IPIterator {
    void* (*free)(void* self);                          // releases the iterator; null
    void (*reset)(void* self);                          // back to the first position
    const _IPosition* (*next)(void* self);              // the next position, borrowed
    corvane::core::bool32 (*hasNext)(const void* self); // 1 while a position is left
} IPIterator;

} // namespace adt
} // namespace core
} // namespace corvane

#endif
