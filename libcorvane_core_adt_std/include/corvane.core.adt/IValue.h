// IValue: a box around one stored element pointer.
//
// `replaceValue` hands the previous pointer back to the caller; `getValue`
// lends the current one.
// Nothing here fails; a box may hold null.
#ifndef CORVANE_CORE_ADT_IVALUE_H
#define CORVANE_CORE_ADT_IVALUE_H

#include <corvane.core.adt/IObject.h>

namespace corvane {
namespace core {
namespace adt {

typedef struct _IValue {
    _IObject super;                                 // generic release, same function as free
    void* (*free)(void* self);                      // releases the box, not the element; null
    void* (*replaceValue)(void* self, void* value); // stores value, answers the old pointer
    const void* (*getValue)(const void* self);      // the stored pointer, borrowed
} IValue;

} // namespace adt
} // namespace core
} // namespace corvane

#endif
