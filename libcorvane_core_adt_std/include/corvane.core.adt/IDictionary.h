// IDictionary: a multimap from character-string keys to element pointers.
//
// Several entries may carry equal keys; lookups answer the first match in
// dictionary order. Key arguments stay the caller's: the dictionary stores a
// copy of every key it keeps and only reads keys it searches for. Entries
// answered by the insert members, `find` and `startsWith` are borrowed: valid
// until they are removed or the dictionary is released. Iterators are new
// snapshots: the caller releases them with their `free`. Absent keys and
// foreign entries are answered with null or 0, never with a message.
#ifndef CORVANE_CORE_ADT_IDICTIONARY_H
#define CORVANE_CORE_ADT_IDICTIONARY_H

#include <cstdint>

#include <corvane.core.adt/IEIterator.h>
#include <corvane.core.adt/IIterator.h>
#include <corvane.core.adt/IValue.h>

namespace corvane {
namespace core {
namespace adt {

// Element ownership is chosen per insertion: `insert` and `insertObject`
// hand the element to the dictionary (released by `free` with the runtime
// or through its own `free`), `insertRef` and `insertObjectRef` only lend it,
// and `insertValue` takes a ready box whose flags decide. `remove` always
// hands the element back unreleased.
typedef struct _IDictionary {
    void* (*free)(void* self); // releases every entry (and owned elements); null
    const _IEntry* (*insert)(void* self, const _IKey* key, void* element);
    const _IEntry* (*insertRef)(void* self, const _IKey* key, void* element);
    const _IEntry* (*insertObject)(void* self, const _IKey* key, void* object);
    const _IEntry* (*insertObjectRef)(void* self, const _IKey* key, void* object);
    const _IEntry* (*insertValue)(void* self, const _IKey* key, _IValue* box); // takes the box
    void* (*remove)(void* self,
                    const _IEntry* entry); // the element, now the caller's; null if absent
    const _IEntry* (*find)(const void* self, const _IKey* key); // first equal key; null if none
    const _IEntry* (*startsWith)(const void* self, const _IKey* key); // first key with that prefix
    _IEIterator* (*findAll)(const void* self, const _IKey* key); // new: every entry with that key
    _IEIterator* (*entries)(const void* self);                   // new: every entry in order
    _IIterator* (*values)(const void* self);                     // new: every element in order
    corvane::core::bool32 (*containsKey)(const void* self, const _IKey* key);
    corvane::core::bool32 (*containsKeyPrefix)(const void* self, const _IKey* key);
    ::std::int32_t (*size)(const void* self);
    corvane::core::bool32 (*isEmpty)(const void* self);
} IDictionary;

} // namespace adt
} // namespace core
} // namespace corvane

#endif
