// StdEntry: a key paired with the box of its element, the item of the core
// dictionaries and of the map.
//
// The entry keeps its own copy of the key and owns its box; releasing the
// entry releases both, and the element only when the box owns it.
// `new_StdEntry` hands the new entry to the caller, who releases it with `free`.
// When an allocation fails it answers null, leaves nothing allocated and does
// not take the box: the box (and its element) stay the caller's. Nothing else
// here fails.
#ifndef CORVANE_CORE_ADT_STD_STDENTRY_H
#define CORVANE_CORE_ADT_STD_STDENTRY_H

#include <corvane.core.adt/IEntry.h>
#include <corvane.core.adt/IValue.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _StdEntry {
    _IEntry super;  // free_StdEntry, StdEntry_getKey, StdEntry_getValue
    _IKey* key;     // owned copy of the key given at creation
    _IValue* value; // owned box; null once taken out with StdEntry_replaceValue
} StdEntry;

// Copies the key (the caller keeps its own) and takes the box; null, box not
// taken, on failure.
StdEntry* new_StdEntry(const _IKey* key, _IValue* box);
void* free_StdEntry(void* self);

const _IKey* StdEntry_getKey(const void* self);  // borrowed
const void* StdEntry_getValue(const void* self); // the box's element, borrowed; null without box
// Installs the new box and hands the previous one to the caller, who frees it.
_IValue* StdEntry_replaceValue(void* self, _IValue* box);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
