// StdDictionary: the core multimap kept as a list of entries.
#include <corvane.core.adt.std/StdDictionary.h>

#include <cstddef>

#include <corvane.core/CRuntime.h>
#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdEIterator.h>
#include <corvane.core.adt.std/StdEntry.h>
#include <corvane.core.adt.std/StdIterator.h>
#include <corvane.core.adt.std/StdValue.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(StdDictionary, super) == 0,
              "the dictionary record must start with its interface");

namespace {

const StdDictionary* asDictionary(const void* self) {
    return static_cast<const StdDictionary*>(self);
}

const _IEntry* entryAt(const _IPosition* position) {
    return static_cast<const _IEntry*>(position->getElement(position));
}

// The entries are walked through the list's own links: a walk allocates
// nothing, and each search still visits the entries from the first.
template <typename Match>
const _IPosition* firstPositionFrom(const _IList* list, const _IPosition* position, Match matches) {
    for (; position; position = list->next(list, position)) {
        if (matches(entryAt(position))) {
            return position;
        }
    }
    return nullptr;
}

template <typename Match>
const _IPosition* firstPosition(const void* self, Match matches) {
    const _IList* list = asDictionary(self)->entryList;
    return firstPositionFrom(list, list->first(list), matches);
}

struct KeyEquals {
    const _IKey* query;
    bool operator()(const _IEntry* entry) const {
        const _IKey* key = entry->getKey(entry);
        return key->contentEquals(key, query) != 0;
    }
};

struct KeyStartsWith {
    const _IKey* query;
    bool operator()(const _IEntry* entry) const {
        const _IKey* key = entry->getKey(entry);
        return key->startsWith(key, query) != 0;
    }
};

struct AnyEntry {
    bool operator()(const _IEntry*) const { return true; }
};

const _IEntry* entryOrNull(const _IPosition* position) {
    return position ? entryAt(position) : nullptr;
}

template <typename Match>
_IEIterator* collectEntries(const void* self, Match matches) {
    StdEIterator* iterator = new_StdEIterator();
    const _IList* list = asDictionary(self)->entryList;
    for (const _IPosition* p = firstPositionFrom(list, list->first(list), matches); p;
         p = firstPositionFrom(list, list->next(list, p), matches)) {
        StdEIterator_addEntry(iterator, entryAt(p));
    }
    return &iterator->super;
}

const _IEntry* insertWithBox(void* self, const _IKey* key, StdValue* box) {
    StdDictionary* dictionary = static_cast<StdDictionary*>(self);
    return dictionary->super.insertValue(dictionary, key, &box->super);
}

} // namespace

StdDictionary* new_StdDictionary() {
    StdDictionary* dictionary =
        static_cast<StdDictionary*>(CRuntime_calloc(1, sizeof(StdDictionary)));
    _IDictionary& record = dictionary->super;
    record.free = free_StdDictionary;                           // entries, owned elements, record
    record.insert = StdDictionary_insert;                       // owns runtime memory
    record.insertRef = StdDictionary_insert_ref;                // borrows
    record.insertObject = StdDictionary_insert_IObject;         // owns a core object
    record.insertObjectRef = StdDictionary_insert_IObject_ref;  // borrows a core object
    record.insertValue = StdDictionary_insert_IValue;           // placement: append
    record.remove = StdDictionary_remove;                       // hands the element back
    record.find = StdDictionary_find;                           // first equal key
    record.startsWith = StdDictionary_startsWith;               // first key with the prefix
    record.findAll = StdDictionary_findAll;                     // new iterator
    record.entries = StdDictionary_entries;                     // new iterator
    record.values = StdDictionary_values;                       // new iterator
    record.containsKey = StdDictionary_containsKey;             // find as a truth value
    record.containsKeyPrefix = StdDictionary_containsKeyPrefix; // startsWith as a truth value
    record.size = StdDictionary_size;                           // entry count
    record.isEmpty = StdDictionary_isEmpty;                     // 1 when no entry is held
    dictionary->entryList = StdADTFactory_createList();
    return dictionary;
}

void* free_StdDictionary(void* self) {
    if (!self) {
        return nullptr;
    }
    StdDictionary* dictionary = static_cast<StdDictionary*>(self);
    _IList* list = dictionary->entryList;
    while (!list->isEmpty(list)) {
        IObject_free(list->remove(list, list->first(list)));
    }
    list->free(list);
    return CRuntime_free(dictionary);
}

const _IEntry* StdDictionary_insert(void* self, const _IKey* key, void* element) {
    return insertWithBox(self, key, new_StdValue(element));
}

const _IEntry* StdDictionary_insert_ref(void* self, const _IKey* key, void* element) {
    return insertWithBox(self, key, new_StdValue_ref(element));
}

const _IEntry* StdDictionary_insert_IObject(void* self, const _IKey* key, void* object) {
    return insertWithBox(self, key, new_StdValue_IObject(object));
}

const _IEntry* StdDictionary_insert_IObject_ref(void* self, const _IKey* key, void* object) {
    return insertWithBox(self, key, new_StdValue_IObject_ref(object));
}

const _IEntry* StdDictionary_insert_IValue(void* self, const _IKey* key, _IValue* box) {
    StdDictionary* dictionary = static_cast<StdDictionary*>(self);
    StdEntry* entry = new_StdEntry(key, box);
    dictionary->entryList->insertLast(dictionary->entryList, entry);
    return &entry->super;
}

void* StdDictionary_remove(void* self, const _IEntry* entry) {
    const _IPosition* position =
        firstPosition(self, [entry](const _IEntry* candidate) { return candidate == entry; });
    if (!position) {
        return nullptr;
    }
    _IList* list = static_cast<StdDictionary*>(self)->entryList;
    StdEntry* removed = static_cast<StdEntry*>(list->remove(list, position));
    _IValue* box = StdEntry_replaceValue(removed, nullptr);
    free_StdEntry(removed);
    void* element = box->replaceValue(box, nullptr);
    box->free(box);
    return element;
}

const _IEntry* StdDictionary_find(const void* self, const _IKey* key) {
    return entryOrNull(firstPosition(self, KeyEquals{key}));
}

const _IEntry* StdDictionary_startsWith(const void* self, const _IKey* key) {
    return entryOrNull(firstPosition(self, KeyStartsWith{key}));
}

_IEIterator* StdDictionary_findAll(const void* self, const _IKey* key) {
    return collectEntries(self, KeyEquals{key});
}

_IEIterator* StdDictionary_entries(const void* self) {
    return collectEntries(self, AnyEntry{});
}

_IIterator* StdDictionary_values(const void* self) {
    StdIterator* iterator = new_StdIterator();
    const _IList* list = asDictionary(self)->entryList;
    for (const _IPosition* p = list->first(list); p; p = list->next(list, p)) {
        const _IEntry* entry = entryAt(p);
        StdIterator_addElement(iterator, entry->getValue(entry));
    }
    return &iterator->super;
}

corvane::core::bool32 StdDictionary_containsKey(const void* self, const _IKey* key) {
    return StdDictionary_find(self, key) ? 1 : 0;
}

corvane::core::bool32 StdDictionary_containsKeyPrefix(const void* self, const _IKey* key) {
    return StdDictionary_startsWith(self, key) ? 1 : 0;
}

::std::int32_t StdDictionary_size(const void* self) {
    const _IList* list = asDictionary(self)->entryList;
    return list->size(list);
}

corvane::core::bool32 StdDictionary_isEmpty(const void* self) {
    const _IList* list = asDictionary(self)->entryList;
    return list->isEmpty(list) ? 1 : 0;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
