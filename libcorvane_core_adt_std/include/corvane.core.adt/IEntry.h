// IEntry: a key and the element stored under it.
//
// The caller that receives an entry owns it and releases it with `free`, which
// releases neither the key's container nor the element; `getKey` and
// `getValue` lend.
// Nothing here fails; a null element is answered like any other.
#ifndef CORVANE_CORE_ADT_IENTRY_H
#define CORVANE_CORE_ADT_IENTRY_H

#include <corvane.core.adt/IKey.h>

namespace corvane {
namespace core {
namespace adt {

typedef struct _IEntry {
    void* (*free)(void* self);                 // releases the entry; null
    const _IKey* (*getKey)(const void* self);  // the key, borrowed
    const void* (*getValue)(const void* self); // the element, borrowed
} IEntry;

} // namespace adt
} // namespace core
} // namespace corvane

#endif
