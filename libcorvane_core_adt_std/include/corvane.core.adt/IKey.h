// IKey: a dictionary key over a character text.
//
// `copy` hands a new key to the caller, who releases it with `free`;
// `getChars` lends the key's text.
// Failure: the comparisons read the other key's text directly, so both keys
// must be of one implementation; the StdKey hash members end the process.
#ifndef CORVANE_CORE_ADT_IKEY_H
#define CORVANE_CORE_ADT_IKEY_H

#include <cstdint>

#include <corvane.core.adt/IComparitor.h>

namespace corvane {
namespace core {
namespace adt {

typedef struct _IKey {
    _IObject super;                                         // generic release
    void* (*free)(void* self);                              // releases the key; null
    int (*compareTo)(const void* self, const _IKey* other); // byte order of the texts
    int (*compareToUsing)(const void* self, const _IKey* other,
                          const _IComparitor* comparitor); // order by the comparator
    corvane::core::bool32 (*contentEquals)(const void* self, const _IKey* other); // same text
    corvane::core::bool32 (*startsWith)(const void* self, const _IKey* other); // other is a prefix
    ::std::uint32_t (*getHashValue)(const void* self);   // 32-bit hash of the text
    ::std::uint64_t (*getHashValue64)(const void* self); // 64-bit hash of the text
    const char* (*getChars)(const void* self);           // the text, borrowed
    _IKey* (*copy)(const void* self);                    // new key; the caller frees it
} IKey;

} // namespace adt
} // namespace core
} // namespace corvane

#endif
