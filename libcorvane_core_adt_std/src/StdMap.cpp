// StdMap: a list of entries with unique keys in ascending byte order.
#include <corvane.core.adt.std/StdMap.h>

#include <cstddef>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdEntry.h>
#include <corvane.core.adt.std/StdIterator.h>
#include <corvane.core.adt.std/StdValue.h>
#include <corvane.core/CRuntime.h>

#include "SnapshotWalk.h"

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(StdMap, super) == 0, "the map record must start with its interface");

namespace {

const StdMap* asMap(const void* self) {
    return static_cast<const StdMap*>(self);
}

StdEntry* entryAt(const _IPosition* position) {
    return static_cast<StdEntry*>(const_cast<void*>(position->getElement(position)));
}

int compareWith(const _IPosition* position, const _IKey* key) {
    const _IKey* entryKey = entryAt(position)->key;
    return entryKey->compareTo(entryKey, key);
}

// The first position whose key is not below `key`: the place of an equal key
// or of the insertion; null when every key is below it. Keys ascend, so the
// walk stops there.
const _IPosition* lowerBound(const _IList* list, const _IKey* key) {
    const _IPosition* position = list->first(list);
    while (position && compareWith(position, key) < 0) {
        position = list->next(list, position);
    }
    return position;
}

// The position holding an equal key; null when the key is absent.
const _IPosition* positionOf(const _IList* list, const _IKey* key) {
    const _IPosition* position = lowerBound(list, key);
    return position && compareWith(position, key) == 0 ? position : nullptr;
}

template <typename Item> _IIterator* collect(const void* self, Item item) {
    SnapshotFill<StdIterator> snapshot(new_StdIterator());
    const _IList* list = asMap(self)->entries;
    for (const _IPosition* p = list->first(list); p && snapshot.open(); p = list->next(list, p)) {
        snapshot.add(item(entryAt(p)));
    }
    return snapshot.result();
}

// Stores the box under the key: in the entry of an equal key, whose previous
// element `previous` receives, or in a new entry under a copy of the key.
// False, with the map unchanged and the box not taken, when the new entry
// cannot be allocated.
bool placeBox(StdMap* map, const _IKey* key, _IValue* box, void** previous) {
    _IList* list = map->entries;
    const _IPosition* place = lowerBound(list, key);
    *previous = nullptr;
    if (place && compareWith(place, key) == 0) {
        *previous = StdValue_unbox(StdEntry_replaceValue(entryAt(place), box));
        return true;
    }
    StdEntry* entry = new_StdEntry(key, box);
    if (!entry) {
        return false;
    }
    if (place ? list->insertBefore(list, place, entry) : list->insertLast(list, entry)) {
        return true;
    }
    StdEntry_replaceValue(entry, nullptr);
    free_StdEntry(entry);
    return false;
}

// A put through a new box made by `makeBox`; when the put fails the box goes
// without its element, which stays the caller's.
template <typename MakeBox>
void* putWith(void* self, const _IKey* key, void* element, MakeBox makeBox) {
    StdValue* box = makeBox(element);
    void* previous = nullptr;
    if (box && !placeBox(static_cast<StdMap*>(self), key, &box->super, &previous)) {
        StdValue_unbox(&box->super);
    }
    return previous;
}

} // namespace

StdMap* new_StdMap() {
    StdMap* map = static_cast<StdMap*>(CRuntime_calloc(1, sizeof(StdMap)));
    if (!map) {
        return nullptr;
    }
    map->super.free = free_StdMap;             // entries, owned elements, record
    map->super.put = StdMap_put;               // owns runtime memory
    map->super.putObject = StdMap_put_IObject; // owns a core object
    map->super.putRef = StdMap_put_ref;        // borrows
    map->super.remove = StdMap_remove;         // hands the element back
    map->super.get = StdMap_get;               // lends
    map->super.keys = StdMap_keys;             // new iterator over the keys
    map->super.values = StdMap_values;         // new iterator over the elements
    map->super.size = StdMap_size;             // entry count
    map->super.isEmpty = StdMap_isEmpty;       // 1 when no entry is held
    map->entries = StdADTFactory_createList();
    if (!map->entries) {
        return static_cast<StdMap*>(CRuntime_free(map));
    }
    return map;
}

void* free_StdMap(void* self) {
    if (!self) {
        return nullptr;
    }
    StdMap* map = static_cast<StdMap*>(self);
    _IList* list = map->entries;
    while (!list->isEmpty(list)) {
        free_StdEntry(list->remove(list, list->first(list)));
    }
    list->free(list);
    return CRuntime_free(map);
}

void* StdMap_put(void* self, const _IKey* key, void* element) {
    return putWith(self, key, element, new_StdValue);
}

void* StdMap_put_IObject(void* self, const _IKey* key, void* object) {
    return putWith(self, key, object, new_StdValue_IObject);
}

void* StdMap_put_ref(void* self, const _IKey* key, void* element) {
    return putWith(self, key, element, new_StdValue_ref);
}

void* StdMap_put_IValue(StdMap* self, const _IKey* key, _IValue* box) {
    void* previous = nullptr;
    placeBox(self, key, box, &previous);
    return previous;
}

void* StdMap_remove(void* self, const _IKey* key) {
    _IList* list = static_cast<StdMap*>(self)->entries;
    const _IPosition* position = positionOf(list, key);
    if (!position) {
        return nullptr;
    }
    StdEntry* entry = static_cast<StdEntry*>(list->remove(list, position));
    _IValue* box = StdEntry_replaceValue(entry, nullptr);
    free_StdEntry(entry);
    return StdValue_unbox(box);
}

const void* StdMap_get(const void* self, const _IKey* key) {
    const _IPosition* position = positionOf(asMap(self)->entries, key);
    return position ? StdEntry_getValue(entryAt(position)) : nullptr;
}

_IIterator* StdMap_keys(const void* self) {
    return collect(self, [](const StdEntry* entry) -> const void* { return entry->key; });
}

_IIterator* StdMap_values(const void* self) {
    return collect(self, [](const StdEntry* entry) { return StdEntry_getValue(entry); });
}

::std::int32_t StdMap_size(const void* self) {
    const _IList* list = asMap(self)->entries;
    return list->size(list);
}

corvane::core::bool32 StdMap_isEmpty(const void* self) {
    const _IList* list = asMap(self)->entries;
    return list->isEmpty(list) ? 1 : 0;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
