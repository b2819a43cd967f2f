// IObject: the root operation record of every core object.
//
// Every core object starts with a record of operation pointers whose first
// member is `free`, so any core object can be released generically by calling
// the first pointer stored at its start with the object itself. `free` always
// answers null, so the caller overwrites its handle with the result.
#ifndef CORVANE_CORE_ADT_IOBJECT_H
#define CORVANE_CORE_ADT_IOBJECT_H

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace adt {

typedef struct _IObject {
    void* (*free)(void* self); // releases self and what it owns; answers null
} IObject;

// Releases any core object through the operation at its start; answers null.
inline void* IObject_free(void* object) {
    return object ? static_cast<IObject*>(object)->free(object) : nullptr;
}

} // namespace adt
} // namespace core
} // namespace corvane

#endif
