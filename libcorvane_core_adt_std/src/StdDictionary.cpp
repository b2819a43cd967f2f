// StdDictionary: the core multimap kept as a list of entries, with a hash
// index by key beside the list.
#include <corvane.core.adt.std/StdDictionary.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdEIterator.h>
#include <corvane.core.adt.std/StdEntry.h>
#include <corvane.core.adt.std/StdIterator.h>
#include <corvane.core.adt.std/StdKeyHash.h>
#include <corvane.core.adt.std/StdValue.h>
#include <corvane.core/CRuntime.h>

#include "SnapshotWalk.h"

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(StdDictionary, super) == 0,
              "the dictionary record must start with its interface");

namespace {

// One indexed entry, a link in the chain of its bucket.
struct IndexNode {
    const _IEntry* entry; // borrowed: entryList owns it
    const char* chars;    // borrowed: the characters of the entry's own key copy
    ::std::uint64_t hash; // of those characters
    IndexNode* next;      // the bucket's next node; equal keys follow in list order
};

} // namespace

// The key index: chains of nodes in buckets chosen by the hash of the key's
// characters. A node joins the end of its chain, and every entry with a given
// key lands in the same chain, so the chain order of equal keys is their
// list order; growing the table keeps each chain's order. The key's own
// hash members abort by contract, so the index hashes the characters itself,
// with the keyed hash of StdKeyHash: the bucket of a key is a secret of the
// process, and order and answers depend only on the list, never on it.
struct _StdKeyIndex {
    IndexNode** heads;          // bucketCount chains, null when empty
    IndexNode** tails;          // the last node of each chain
    ::std::int64_t bucketCount; // a power of two; 0 before the first entry
    ::std::int64_t count;       // nodes in all chains: the list's size
};

namespace {

typedef _StdKeyIndex KeyIndex;

const ::std::int64_t FIRST_BUCKET_COUNT = 16;

::std::uint64_t hashOf(const char* chars) {
    return StdKeyHash_ofChars(chars);
}

const char* charsOf(const _IKey* key) {
    return key->getChars(key);
}

const char* keyCharsOf(const _IEntry* entry) {
    return charsOf(entry->getKey(entry));
}

::std::int64_t bucketOf(const KeyIndex* index, ::std::uint64_t hash) {
    return static_cast<::std::int64_t>(hash & static_cast<::std::uint64_t>(index->bucketCount - 1));
}

void appendToChain(KeyIndex* index, IndexNode* node) {
    const ::std::int64_t bucket = bucketOf(index, node->hash);
    node->next = nullptr;
    if (index->tails[bucket]) {
        index->tails[bucket]->next = node;
    } else {
        index->heads[bucket] = node;
    }
    index->tails[bucket] = node;
}

// Rebuilds the chains in a table of `bucketCount` buckets, taking the old
// chains in bucket order and each from its head, so chain order survives.
// False, with the old table untouched, when the new one cannot be allocated.
bool rehash(KeyIndex* index, ::std::int64_t bucketCount) {
    const ::std::size_t slots = static_cast<::std::size_t>(bucketCount);
    IndexNode** heads = static_cast<IndexNode**>(CRuntime_calloc(slots, sizeof(IndexNode*)));
    IndexNode** tails = static_cast<IndexNode**>(CRuntime_calloc(slots, sizeof(IndexNode*)));
    if (!heads || !tails) {
        CRuntime_free(heads);
        CRuntime_free(tails);
        return false;
    }
    IndexNode** oldHeads = index->heads;
    const ::std::int64_t oldCount = index->bucketCount;
    CRuntime_free(index->tails);
    index->heads = heads;
    index->tails = tails;
    index->bucketCount = bucketCount;
    for (::std::int64_t bucket = 0; bucket < oldCount; ++bucket) {
        for (IndexNode* node = oldHeads[bucket]; node;) {
            IndexNode* following = node->next;
            appendToChain(index, node);
            node = following;
        }
    }
    CRuntime_free(oldHeads);
    return true;
}

KeyIndex* newKeyIndex() {
    return static_cast<KeyIndex*>(CRuntime_calloc(1, sizeof(KeyIndex)));
}

// Back to the state of a new index: no nodes and no table, so that an
// emptied dictionary holds no more blocks than a new one.
void clearKeyIndex(KeyIndex* index) {
    for (::std::int64_t bucket = 0; bucket < index->bucketCount; ++bucket) {
        for (IndexNode* node = index->heads[bucket]; node;) {
            IndexNode* following = node->next;
            CRuntime_free(node);
            node = following;
        }
    }
    index->heads = static_cast<IndexNode**>(CRuntime_free(index->heads));
    index->tails = static_cast<IndexNode**>(CRuntime_free(index->tails));
    index->bucketCount = 0;
    index->count = 0;
}

void freeKeyIndex(KeyIndex* index) {
    clearKeyIndex(index);
    CRuntime_free(index);
}

// Adds the entry's node; false, with the index unchanged, when the node or a
// needed growth of the table cannot be allocated.
bool indexAdd(KeyIndex* index, const _IEntry* entry) {
    IndexNode* node = static_cast<IndexNode*>(CRuntime_calloc(1, sizeof(IndexNode)));
    if (!node) {
        return false;
    }
    if (index->count >= index->bucketCount &&
        !rehash(index, index->bucketCount ? 2 * index->bucketCount : FIRST_BUCKET_COUNT)) {
        CRuntime_free(node);
        return false;
    }
    node->entry = entry;
    node->chars = keyCharsOf(entry);
    node->hash = hashOf(node->chars);
    appendToChain(index, node);
    ++index->count;
    return true;
}

// Unlinks the node of an entry that is in the list (so its key is readable).
void indexRemove(KeyIndex* index, const _IEntry* entry) {
    const ::std::int64_t bucket = bucketOf(index, hashOf(keyCharsOf(entry)));
    IndexNode* previous = nullptr;
    for (IndexNode* node = index->heads[bucket]; node; previous = node, node = node->next) {
        if (node->entry != entry) {
            continue;
        }
        (previous ? previous->next : index->heads[bucket]) = node->next;
        if (index->tails[bucket] == node) {
            index->tails[bucket] = previous;
        }
        CRuntime_free(node);
        if (--index->count == 0) {
            clearKeyIndex(index);
        }
        return;
    }
}

// Hands every entry whose key equals `query` to `visit`, in list order, until
// visit answers false. Keys are equal when their characters are (a key's
// contentEquals is that byte comparison), so the characters kept in the node
// decide without a visit to the entry and its key record.
template <typename Visit>
void forEachEqualKey(const KeyIndex* index, const char* wanted, Visit visit) {
    if (index->count == 0) {
        return;
    }
    const ::std::uint64_t hash = hashOf(wanted);
    for (const IndexNode* node = index->heads[bucketOf(index, hash)]; node; node = node->next) {
        if (node->hash == hash && ::std::strcmp(node->chars, wanted) == 0 && !visit(node->entry)) {
            return;
        }
    }
}

const StdDictionary* asDictionary(const void* self) {
    return static_cast<const StdDictionary*>(self);
}

const _IEntry* entryAt(const _IPosition* position) {
    return static_cast<const _IEntry*>(position->getElement(position));
}

// Prefix searches and removal walk the entries through the list's own links:
// a walk allocates nothing and visits the entries from the first.
template <typename Match>
const _IPosition* firstPositionFrom(const _IList* list, const _IPosition* position, Match matches) {
    for (; position; position = list->next(list, position)) {
        if (matches(entryAt(position))) {
            return position;
        }
    }
    return nullptr;
}

template <typename Match> const _IPosition* firstPosition(const void* self, Match matches) {
    const _IList* list = asDictionary(self)->entryList;
    return firstPositionFrom(list, list->first(list), matches);
}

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

template <typename Match> _IEIterator* collectEntries(const void* self, Match matches) {
    SnapshotFill<StdEIterator> snapshot(new_StdEIterator());
    const _IList* list = asDictionary(self)->entryList;
    for (const _IPosition* p = firstPositionFrom(list, list->first(list), matches);
         p && snapshot.open(); p = firstPositionFrom(list, list->next(list, p), matches)) {
        snapshot.add(entryAt(p));
    }
    return snapshot.result();
}

// An insertion through a new box (null when it could not be made); a box the
// placement refused goes without its element, which stays the caller's.
const _IEntry* insertWithBox(void* self, const _IKey* key, StdValue* box) {
    if (!box) {
        return nullptr;
    }
    StdDictionary* dictionary = static_cast<StdDictionary*>(self);
    const _IEntry* entry = dictionary->super.insertValue(dictionary, key, &box->super);
    if (!entry) {
        StdValue_unbox(&box->super);
    }
    return entry;
}

} // namespace

StdDictionary* new_StdDictionary() {
    StdDictionary* dictionary =
        static_cast<StdDictionary*>(CRuntime_calloc(1, sizeof(StdDictionary)));
    if (!dictionary) {
        return nullptr;
    }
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
    dictionary->index = newKeyIndex();
    if (!dictionary->entryList || !dictionary->index) {
        if (dictionary->entryList) {
            dictionary->entryList->free(dictionary->entryList);
        }
        CRuntime_free(dictionary->index);
        return static_cast<StdDictionary*>(CRuntime_free(dictionary));
    }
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
    freeKeyIndex(dictionary->index);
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
    return StdDictionary_placeEntry(static_cast<StdDictionary*>(self), key, box, nullptr);
}

const _IEntry* StdDictionary_placeEntry(StdDictionary* dictionary, const _IKey* key, _IValue* box,
                                        const _IPosition* before) {
    StdEntry* entry = new_StdEntry(key, box);
    if (!entry) {
        return nullptr;
    }
    _IList* list = dictionary->entryList;
    const _IPosition* placed =
        before ? list->insertBefore(list, before, entry) : list->insertLast(list, entry);
    if (placed && indexAdd(dictionary->index, &entry->super)) {
        return &entry->super;
    }
    if (placed) {
        list->remove(list, placed);
    }
    StdEntry_replaceValue(entry, nullptr); // the box stays the caller's
    free_StdEntry(entry);
    return nullptr;
}

void* StdDictionary_remove(void* self, const _IEntry* entry) {
    const _IPosition* position =
        firstPosition(self, [entry](const _IEntry* candidate) { return candidate == entry; });
    if (!position) {
        return nullptr;
    }
    StdDictionary* dictionary = static_cast<StdDictionary*>(self);
    indexRemove(dictionary->index, entry);
    _IList* list = dictionary->entryList;
    StdEntry* removed = static_cast<StdEntry*>(list->remove(list, position));
    _IValue* box = StdEntry_replaceValue(removed, nullptr);
    free_StdEntry(removed);
    return StdValue_unbox(box);
}

const _IEntry* StdDictionary_find(const void* self, const _IKey* key) {
    return StdDictionary_findChars(self, charsOf(key));
}

const _IEntry* StdDictionary_findChars(const void* self, const char* key) {
    const _IEntry* first = nullptr;
    forEachEqualKey(asDictionary(self)->index, key, [&first](const _IEntry* entry) {
        first = entry;
        return false;
    });
    return first;
}

const _IEntry* StdDictionary_startsWith(const void* self, const _IKey* key) {
    return entryOrNull(firstPosition(self, KeyStartsWith{key}));
}

_IEIterator* StdDictionary_findAll(const void* self, const _IKey* key) {
    SnapshotFill<StdEIterator> snapshot(new_StdEIterator());
    forEachEqualKey(asDictionary(self)->index, charsOf(key), [&snapshot](const _IEntry* entry) {
        snapshot.add(entry);
        return snapshot.open();
    });
    return snapshot.result();
}

_IEIterator* StdDictionary_entries(const void* self) {
    return collectEntries(self, AnyEntry{});
}

_IIterator* StdDictionary_values(const void* self) {
    SnapshotFill<StdIterator> snapshot(new_StdIterator());
    const _IList* list = asDictionary(self)->entryList;
    for (const _IPosition* p = list->first(list); p && snapshot.open(); p = list->next(list, p)) {
        const _IEntry* entry = entryAt(p);
        snapshot.add(entry->getValue(entry));
    }
    return snapshot.result();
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

const _IEntry* StdDictionary_findCharsHolding(const void* self, const char* key,
                                              const void* element) {
    const _IEntry* holding = nullptr;
    forEachEqualKey(asDictionary(self)->index, key, [&holding, element](const _IEntry* entry) {
        if (entry->getValue(entry) != element) {
            return true;
        }
        holding = entry;
        return false;
    });
    return holding;
}

const _IEntry* StdDictionary_first(const void* self) {
    const _IList* list = asDictionary(self)->entryList;
    return entryOrNull(list->first(list));
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
