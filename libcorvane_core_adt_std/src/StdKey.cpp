// StdKey: keys over private copies of character texts.
#include <corvane.core.adt.std/StdKey.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

#include "InterfaceOf.h"

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

// Implements the key interface over a NUL-terminated text that each key owns. Comparisons read
// their own text directly and the other key's through getChars, so they also work with another
// implementation of the interface. Order, equality and prefix tests all depend on those bytes,
// while the two hash members end the process. A copy is a new key built from the same text and is
// released separately.
static_assert(offsetof(Key, super) == 0, "the key record must start with its interface");
// With the check above, this puts _IObject, _IKey and Key at one address, so the same void pointer
// can serve members of either interface.
static_assert(offsetof(_IKey, super) == 0, "the key interface must start with _IObject");

namespace {

const Key* asKey(const void* self) {
    return static_cast<const Key*>(self);
}

const char* charsOf(const _IKey* key) {
    return key->getChars(key);
}

[[noreturn]] void abortNotImplemented(const char* message) {
    ::std::fputs(message, stderr);
    ::std::abort();
}

} // namespace

Key* new_StdKey(const char* characters) {
    // A null text is taken as the empty key rather than read through.
    const char* text = characters ? characters : "";
    ::std::size_t length = ::std::strlen(text);
    Key* key = static_cast<Key*>(CRuntime_calloc(1, sizeof(Key)));
    if (!key) {
        return nullptr;
    }
    // Both free slots are filled because a holder may see the key as an _IObject or as an _IKey;
    // either way the same function runs.
    key->super.super.free = free_StdKey;               // generic release
    key->super.free = free_StdKey;                     // releases text and record
    key->super.compareTo = StdKey_compareTo;           // byte order
    key->super.compareToUsing = StdKey_compareToUsing; // caller's comparator
    key->super.contentEquals = StdKey_contentEquals;   // same bytes
    key->super.startsWith = StdKey_startsWith;         // prefix test
    key->super.getHashValue = StdKey_getHashValue;     // aborts
    key->super.getHashValue64 = StdKey_getHashValue64; // aborts
    key->super.getChars = StdKey_getChars;             // borrowed text
    key->super.copy = StdKey_copy;                     // new key
    // One extra zeroed byte serves as the terminator: for "ab" the length is 2, three bytes are
    // allocated, two are copied and the third stays NUL.
    key->value = static_cast<char*>(CRuntime_calloc(length + 1, 1));
    if (!key->value) {
        return static_cast<Key*>(CRuntime_free(key));
    }
    ::std::memcpy(key->value, text, length);
    return key;
}

void* free_StdKey(void* self) {
    if (self) {
        Key* key = static_cast<Key*>(self);
        CRuntime_free(key->value);
        CRuntime_free(key);
    }
    return nullptr;
}

// strcmp compares bytes as unsigned values and a shorter prefix sorts first: "ab" against "abc" is
// negative, "b" against "abc" positive. Only the sign has meaning.
int StdKey_compareTo(const void* self, const _IKey* other) {
    return ::std::strcmp(asKey(self)->value, charsOf(other));
}

// The comparator's result is returned unchanged, so this order may differ from compareTo and may
// call keys equal that contentEquals tells apart.
int StdKey_compareToUsing(const void* self, const _IKey* other, const _IComparitor* comparitor) {
    return comparitor->compareKeys(&asKey(self)->super, other);
}

corvane::core::bool32 StdKey_contentEquals(const void* self, const _IKey* other) {
    return StdKey_compareTo(self, other) == 0 ? 1 : 0;
}

corvane::core::bool32 StdKey_startsWith(const void* self, const _IKey* prefix) {
    return corvane::core::base::CharString_startsWith(asKey(self)->value, charsOf(prefix)) ? 1 : 0;
}

::std::uint32_t StdKey_getHashValue(const void*) {
    // Calling this ends the process, so code that needs a hash must compute it from getChars, as
    // the dictionary index does.
    abortNotImplemented("corvane::core::adt::std::Key_getHashValue not implemented yet!\n");
}

::std::uint64_t StdKey_getHashValue64(const void*) {
    abortNotImplemented("corvane::core::adt::std::Key_getHashValue64 not implemented yet!\n");
}

// The pointer stays valid until this key is freed.
const char* StdKey_getChars(const void* self) {
    return asKey(self)->value;
}

_IKey* StdKey_copy(const void* self) {
    return interfaceOf(new_StdKey(asKey(self)->value));
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
