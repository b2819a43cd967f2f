// StdMap: the sorted map of the core, a list of entries with unique keys in
// ascending byte order.
//
// Key arguments stay the caller's: the map stores copies. The map owns its
// entries and the elements put with `put` (runtime memory) or `putObject`
// (core objects); a replacing put and `remove` hand the previous element
// back unreleased. `get` lends; `keys` and `values` answer new iterators the
// caller frees, whose items stay the map's. Absent keys answer null.
#ifndef CORVANE_CORE_ADT_STD_STDMAP_H
#define CORVANE_CORE_ADT_STD_STDMAP_H

#include <cstdint>

#include <corvane.core.adt.std/StdList.h>
#include <corvane.core.adt/IIterator.h>
#include <corvane.core.adt/IKey.h>
#include <corvane.core.adt/IValue.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

// Contract: the three put members store the element under a copy of the key
// (replacing the element of an equal key, whose box and flags are replaced
// too) and answer the previous element, now the caller's, or null.
// Out of memory: a put that cannot allocate its box or entry answers null and
// changes nothing; the element stays the caller's. The caller sees the failure
// in the size, which has not grown for a new key, or in `get`, which still
// answers the old element of a present one. `keys` and `values` answer null
// and leave no half-built iterator; `new_StdMap` answers null with nothing
// left allocated.
typedef struct _IMap {
    void* (*free)(void* self); // releases every entry (and owned elements); null
    void* (*put)(void* self, const _IKey* key, void* element);
    void* (*putObject)(void* self, const _IKey* key, void* object);
    void* (*putRef)(void* self, const _IKey* key, void* element);
    void* (*remove)(void* self, const _IKey* key);          // the element, now the caller's
    const void* (*get)(const void* self, const _IKey* key); // borrowed
    _IIterator* (*keys)(const void* self);   // new: the key objects (const _IKey*), in order
    _IIterator* (*values)(const void* self); // new: the elements, in key order
    ::std::int32_t (*size)(const void* self);
    corvane::core::bool32 (*isEmpty)(const void* self);
} IMap;

typedef struct _StdMap {
    IMap super;      // filled by new_StdMap
    _IList* entries; // owned list of owned StdEntry items, keys unique and ascending
} StdMap;

// New empty map; the caller releases it with its `free`. Null on failure.
StdMap* new_StdMap();
void* free_StdMap(void* self);
void* StdMap_put(void* self, const _IKey* key, void* element);
void* StdMap_put_IObject(void* self, const _IKey* key, void* object);
void* StdMap_put_ref(void* self, const _IKey* key, void* element);
// Stores the box (taken) under a copy of the key; answers the replaced element.
// On failure answers null and the box stays the caller's.
void* StdMap_put_IValue(StdMap* self, const _IKey* key, _IValue* box);
void* StdMap_remove(void* self, const _IKey* key);
const void* StdMap_get(const void* self, const _IKey* key);
_IIterator* StdMap_keys(const void* self);
_IIterator* StdMap_values(const void* self);
::std::int32_t StdMap_size(const void* self);
corvane::core::bool32 StdMap_isEmpty(const void* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
