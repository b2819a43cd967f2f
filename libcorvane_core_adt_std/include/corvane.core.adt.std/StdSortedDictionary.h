// StdSortedDictionary: the core dictionary kept in ascending byte order of
// its keys; entries with equal keys stay in insertion order.
//
// It is a StdDictionary whose `insertValue` places each entry before the
// first entry with a greater key, so every insert member sorts. Ownership,
// answers and failures are those of StdDictionary.
#ifndef CORVANE_CORE_ADT_STD_STDSORTEDDICTIONARY_H
#define CORVANE_CORE_ADT_STD_STDSORTEDDICTIONARY_H

#include <corvane.core.adt.std/StdDictionary.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef StdDictionary StdSortedDictionary;

// New empty sorted dictionary; the caller frees it with its `free`. Null on failure.
StdSortedDictionary* new_StdSortedDictionary();
// Places a new entry (key copied, box taken) after every key not greater than
// it and answers it, borrowed; null on failure, when the box stays the caller's.
const _IEntry* StdSortedDictionary_insert_IValue(void* self, const _IKey* key, _IValue* box);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
