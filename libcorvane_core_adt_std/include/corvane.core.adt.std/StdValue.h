// StdValue: the box that stores one element pointer for a container and
// records whether the container owns the element.
//
// A box that owns its element releases it when the box is released: with
// `CRuntime_free` (made by `new_StdValue`) or through the element's own `free`
// operation (made by `new_StdValue_IObject`). The `_ref` boxes only lend.
// Each constructor hands a new box to the caller, who releases it with `free`;
// when the allocation fails it answers null and the element stays the
// caller's. Nothing else here fails; a box may hold null, which releasing
// leaves alone.
#ifndef CORVANE_CORE_ADT_STD_STDVALUE_H
#define CORVANE_CORE_ADT_STD_STDVALUE_H

#include <corvane.core.adt/IValue.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _StdValue {
    _IValue super;                          // free_StdValue twice, replaceValue, getValue
    void* val;                              // the element
    corvane::core::bool32 freeWithCRuntime; // release val with CRuntime_free
    corvane::core::bool32 freeAsIObject;    // release val through its own free
} StdValue;

StdValue* new_StdValue(void* element);            // owns runtime memory
StdValue* new_StdValue_ref(void* element);        // borrows
StdValue* new_StdValue_IObject(void* object);     // owns a core object
StdValue* new_StdValue_IObject_ref(void* object); // borrows a core object
// Releases the element as the flags say (nothing for a null element), then the box.
void* free_StdValue(void* self);

// Releases the box, never its element, and hands the element to the caller:
// how a container gives an element back, or drops a box it could not place.
void* StdValue_unbox(_IValue* box);

// Stores the new pointer and hands back the previous one; the flags stay.
void* StdValue_replaceValue(void* self, void* element);
const void* StdValue_getValue(const void* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
