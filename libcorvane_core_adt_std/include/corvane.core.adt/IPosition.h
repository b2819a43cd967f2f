// IPosition: a place in a position-addressed container that keeps denoting
// the same element while the container changes around it.
//
// `free` releases the position only, never the element. The element answered
// by `getElement` is borrowed: the container still holds it.
#ifndef CORVANE_CORE_ADT_IPOSITION_H
#define CORVANE_CORE_ADT_IPOSITION_H

#include <corvane.core.adt/IObject.h>

namespace corvane {
namespace core {
namespace adt {

typedef struct _IPosition {
    _IObject super;                              // generic release, same function as free
    void* (*free)(void* self);                   // releases the position; answers null
    const void* (*getElement)(const void* self); // the element at this place, borrowed
} IPosition;

} // namespace adt
} // namespace core
} // namespace corvane

#endif
