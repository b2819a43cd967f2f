// StdMap: a list of entries with unique keys in ascending byte order.
#include <corvane.core.adt.std/StdMap.h>

#include <cstddef>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdEntry.h>
#include <corvane.core.adt.std/StdIterator.h>
#include <corvane.core.adt.std/StdValue.h>
#include <corvane.core/CRuntime.h>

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

// Takes the element out of a box and releases the box; the element survives.
void* releaseBoxKeepElement(_IValue* box) {
    void* element = box->replaceValue(box, nullptr);
    box->free(box);
    return element;
}

template <typename Item> _IIterator* collect(const void* self, Item item) {
    StdIterator* iterator = new_StdIterator();
    const _IList* list = asMap(self)->entries;
    for (const _IPosition* p = list->first(list); p; p = list->next(list, p)) {
        StdIterator_addElement(iterator, item(entryAt(p)));
    }
    return &iterator->super;
}

} // namespace

StdMap* new_StdMap() {
    StdMap* map = static_cast<StdMap*>(CRuntime_calloc(1, sizeof(StdMap)));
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
    return StdMap_put_IValue(static_cast<StdMap*>(self), key, &new_StdValue(element)->super);
}

void* StdMap_put_IObject(void* self, const _IKey* key, void* object) {
    return StdMap_put_IValue(static_cast<StdMap*>(self), key, &new_StdValue_IObject(object)->super);
}

void* StdMap_put_ref(void* self, const _IKey* key, void* element) {
    return StdMap_put_IValue(static_cast<StdMap*>(self), key, &new_StdValue_ref(element)->super);
}

void* StdMap_put_IValue(StdMap* self, const _IKey* key, _IValue* box) {
    _IList* list = self->entries;
    const _IPosition* place = lowerBound(list, key);
    if (place && compareWith(place, key) == 0) {
        return releaseBoxKeepElement(StdEntry_replaceValue(entryAt(place), box));
    }
    StdEntry* entry = new_StdEntry(key, box);
    if (place) {
        list->insertBefore(list, place, entry);
    } else {
        list->insertLast(list, entry);
    }
    return nullptr;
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
    return releaseBoxKeepElement(box);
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
