// StdKey: the dictionary key of the core, a private copy of a character text.
//
// `new_StdKey` and `StdKey_copy` hand a new key to the caller, who releases it
// with `free`, or null when an allocation fails (nothing is left allocated);
// `StdKey_getChars` lends the text for the key's lifetime. Keys
// compare by the bytes of their texts; both keys of a comparison must be
// StdKey objects. Hashing is not provided: the two hash operations print
// their fixed message and abort the process.
#ifndef CORVANE_CORE_ADT_STD_STDKEY_H
#define CORVANE_CORE_ADT_STD_STDKEY_H

#include <cstdint>

#include <corvane.core.adt/IKey.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _Key {
    _IKey super; // free_StdKey twice, then the StdKey_ operations in record order
    char* value; // owned NUL-terminated copy of the text
} Key;

// New key holding a copy of the characters; the caller frees it. Null on failure.
Key* new_StdKey(const char* characters);
void* free_StdKey(void* self);

int StdKey_compareTo(const void* self, const _IKey* other);
int StdKey_compareToUsing(const void* self, const _IKey* other, const _IComparitor* comparitor);
corvane::core::bool32 StdKey_contentEquals(const void* self, const _IKey* other);
corvane::core::bool32 StdKey_startsWith(const void* self, const _IKey* prefix);
::std::uint32_t StdKey_getHashValue(const void* self);   // aborts: not provided
::std::uint64_t StdKey_getHashValue64(const void* self); // aborts: not provided
const char* StdKey_getChars(const void* self);
_IKey* StdKey_copy(const void* self); // new key; the caller frees it; null on failure

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
