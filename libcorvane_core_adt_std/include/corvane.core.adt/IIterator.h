// IIterator: a forward walk over the elements of a container.
//
// The caller owns the iterator and releases it with `free`; the elements it
// answers are borrowed from the container. `next` past the end answers null.
#ifndef CORVANE_CORE_ADT_IITERATOR_H
#define CORVANE_CORE_ADT_IITERATOR_H

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace adt {

typedef struct _IIterator {
    void* (*free)(void* self);       // releases the iterator, not the elements; null
    void (*reset)(void* self);       // back to the first element
    const void* (*next)(void* self); // the next element, borrowed
    corvane::core::bool32 (*hasNext)(const void* self); // 1 while an element is left
} IIterator;

} // namespace adt
} // namespace core
} // namespace corvane

#endif
