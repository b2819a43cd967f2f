// StdEntry: a key copy paired with an owned element box.
#include <corvane.core.adt.std/StdEntry.h>

#include <cstddef>

#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

// Binds a private copy of a key to a box that holds the element. The constructor copies the key
// and adopts the box, the getters lend both out, and the release frees both. StdEntry_replaceValue
// is the way to take the box back before the release, which is how the dictionary returns an
// element to its caller.
static_assert(offsetof(StdEntry, super) == 0, "the entry record must start with its interface");

StdEntry* new_StdEntry(const _IKey* key, _IValue* box) {
    StdEntry* entry = static_cast<StdEntry*>(CRuntime_calloc(1, sizeof(StdEntry)));
    if (!entry) {
        return nullptr;
    }
    entry->super.free = free_StdEntry;         // releases key copy, box and record
    entry->super.getKey = StdEntry_getKey;     // borrowed key
    entry->super.getValue = StdEntry_getValue; // borrowed element
    // The dictionary's index borrows the characters of this copy, so it must stay unchanged while
    // the entry is indexed.
    entry->key = key->copy(key);
    if (!entry->key) {
        return static_cast<StdEntry*>(CRuntime_free(entry));
    }
    // Adopted only after the last possible failure: on a null return the caller still owns the
    // box.
    entry->value = box;
    return entry;
}

void* free_StdEntry(void* self) {
    if (!self) {
        return nullptr;
    }
    StdEntry* entry = static_cast<StdEntry*>(self);
    entry->key->free(entry->key);
    // Null after StdEntry_replaceValue(entry, nullptr), which keeps the box alive past the entry.
    if (entry->value) {
        entry->value->free(entry->value);
    }
    return CRuntime_free(entry);
}

const _IKey* StdEntry_getKey(const void* self) {
    return static_cast<const StdEntry*>(self)->key;
}

const void* StdEntry_getValue(const void* self) {
    const _IValue* box = static_cast<const StdEntry*>(self)->value;
    return box ? box->getValue(box) : nullptr;
}

_IValue* StdEntry_replaceValue(void* self, _IValue* box) {
    StdEntry* entry = static_cast<StdEntry*>(self);
    _IValue* previous = entry->value;
    entry->value = box;
    return previous;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
