// StdDictionary: the core multimap from character-string keys to elements,
// kept as a list of entries in insertion order (the sorted variant,
// StdSortedDictionary, shares this record and every operation but placement).
//
// Ownership follows the record's contract (corvane.core.adt/IDictionary.h):
// the dictionary owns its entries and the elements inserted with `insert` or
// `insertObject`; entries it answers are borrowed; iterators are new and the
// caller frees them; `remove` hands the element back. Lookups answer the first
// match in dictionary order; misses answer null or 0.
//
// Beside the list the dictionary keeps a hash index from key to the entries
// with that key, in list order, updated by every placement and removal, so
// that `find`, `containsKey` and `findAll` answer exactly what a walk of the
// list answers in constant expected time (plus the matches collected) rather
// than a time linear in the number of entries. Prefix searches and `remove`
// still walk the list.
//
// Out of memory: `new_StdDictionary` answers null with nothing left
// allocated. An insert member that cannot allocate its box, entry, list node
// or index room answers null and changes nothing (entries, size and index
// stay as they were); the element stays the caller's, and so does the box
// given to `insertValue`. `findAll`, `entries` and `values` answer null and
// leave no half-built iterator. A growth of the index that fails keeps the
// old table.
#ifndef CORVANE_CORE_ADT_STD_STDDICTIONARY_H
#define CORVANE_CORE_ADT_STD_STDDICTIONARY_H

#include <cstdint>

#include <corvane.core.adt.std/StdList.h>
#include <corvane.core.adt/IDictionary.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

struct _StdKeyIndex;

typedef struct _StdDictionary {
    _IDictionary super;         // the sixteen operations, placement in insertValue
    _IList* entryList;          // owned list of owned StdEntry items, in dictionary order
    struct _StdKeyIndex* index; // owned: every entry of entryList by key, equal keys in list order
} StdDictionary;

// New empty dictionary in insertion order; the caller frees it. Null on failure.
StdDictionary* new_StdDictionary();
void* free_StdDictionary(void* self);

const _IEntry* StdDictionary_insert(void* self, const _IKey* key, void* element);
const _IEntry* StdDictionary_insert_ref(void* self, const _IKey* key, void* element);
const _IEntry* StdDictionary_insert_IObject(void* self, const _IKey* key, void* object);
const _IEntry* StdDictionary_insert_IObject_ref(void* self, const _IKey* key, void* object);
// Appends a new entry (key copied, box taken) and answers it, borrowed; null
// on failure, when the box stays the caller's.
const _IEntry* StdDictionary_insert_IValue(void* self, const _IKey* key, _IValue* box);
// The placement of both variants: a new entry (key copied, box taken) goes
// into `entryList` before `before` (last for null) and into the key index,
// and is answered, borrowed. The index puts it after every entry with an
// equal key, so `before` must follow all of them in the list, as both
// variants choose it. Null on failure, when nothing changed and the box stays
// the caller's.
const _IEntry* StdDictionary_placeEntry(StdDictionary* dictionary, const _IKey* key, _IValue* box,
                                        const _IPosition* before);
void* StdDictionary_remove(void* self, const _IEntry* entry);
const _IEntry* StdDictionary_find(const void* self, const _IKey* key);
// find by the key's characters, without a key record: what find answers for
// a key holding these characters (not null).
const _IEntry* StdDictionary_findChars(const void* self, const char* key);
const _IEntry* StdDictionary_startsWith(const void* self, const _IKey* key);
_IEIterator* StdDictionary_findAll(const void* self, const _IKey* key);
_IEIterator* StdDictionary_entries(const void* self);
_IIterator* StdDictionary_values(const void* self);
corvane::core::bool32 StdDictionary_containsKey(const void* self, const _IKey* key);
corvane::core::bool32 StdDictionary_containsKeyPrefix(const void* self, const _IKey* key);
::std::int32_t StdDictionary_size(const void* self);
corvane::core::bool32 StdDictionary_isEmpty(const void* self);
// The first entry with this key (as for findChars) whose element is
// `element`, borrowed; null when none is. Allocates nothing.
const _IEntry* StdDictionary_findCharsHolding(const void* self, const char* key,
                                              const void* element);
// The first entry in dictionary order, borrowed; null when empty. Allocates
// nothing, so that a holder can empty the dictionary when memory is short.
const _IEntry* StdDictionary_first(const void* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
