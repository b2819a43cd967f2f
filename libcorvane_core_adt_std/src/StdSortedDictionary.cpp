// StdSortedDictionary: the dictionary variant that places entries in
// ascending byte order of their keys.
#include <corvane.core.adt.std/StdSortedDictionary.h>

#include <cstddef>

namespace corvane {
namespace core {
namespace adt {
namespace std {

static_assert(offsetof(StdSortedDictionary, super) == 0,
              "the sorted dictionary record must start with its interface");

namespace {

// The first position whose key sorts after `key`; null when none does, so
// entries with equal keys keep their insertion order.
const _IPosition* firstGreaterKey(const _IList* list, const _IKey* key) {
    for (const _IPosition* p = list->first(list); p; p = list->next(list, p)) {
        const _IEntry* entry = static_cast<const _IEntry*>(p->getElement(p));
        const _IKey* entryKey = entry->getKey(entry);
        if (entryKey->compareTo(entryKey, key) > 0) {
            return p;
        }
    }
    return nullptr;
}

} // namespace

StdSortedDictionary* new_StdSortedDictionary() {
    StdSortedDictionary* dictionary = new_StdDictionary();
    if (!dictionary) {
        return nullptr;
    }
    dictionary->super.insertValue = StdSortedDictionary_insert_IValue; // sorted placement
    return dictionary;
}

const _IEntry* StdSortedDictionary_insert_IValue(void* self, const _IKey* key, _IValue* box) {
    StdSortedDictionary* dictionary = static_cast<StdSortedDictionary*>(self);
    return StdDictionary_placeEntry(dictionary, key, box,
                                    firstGreaterKey(dictionary->entryList, key));
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
