// StdString: the immutable string object of the core.
#include <corvane.core.adt.std/StdString.h>

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <corvane.core/CRuntime.h>

#include "InterfaceOf.h"

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_free;
using corvane::core::base::CRuntime_malloc;

static_assert(offsetof(StdString, super) == 0, "the string record must start with its interface");

namespace {

const StdString* asString(const void* self) {
    return static_cast<const StdString*>(self);
}

bool IsWhitespace(char c) {
    return c == '\t' || c == '\n' || c == ' ';
}

// The operations of this system never reach the unimplemented members; a
// call is a programming error, reported on standard error so that it can
// never end up inside a document written to standard output.
[[noreturn]] void unimplemented(const char* message) {
    ::std::fputs(message, stderr);
    ::std::abort();
}

// The operations of every string, in record order: a new record takes a
// copy of this table in one move instead of one store per member.
const _IString OPERATIONS = {
    free_StdString,             // releases the characters and the record
    StdString_copy,             // new string, same text
    StdString_substring,        // new string from a start for a byte count
    StdString_removeWhitespace, // new string without tabs, line feeds, spaces
    StdString_trim,             // new string without outer whitespace
    StdString_between,          // aborts
    StdString_token,            // aborts
    StdString_basename,         // aborts
    StdString_dirname,          // aborts
    StdString_charAt,           // a byte, -1 out of range
    StdString_getChars,         // the text, borrowed
    StdString_contains,         // substring search
    StdString_startsWith,       // prefix test
    StdString_endsWith,         // suffix test
    StdString_matches,          // aborts
    StdString_compare,          // byte order
    StdString_getLength,        // bytes before the NUL
    StdString_indexOfNext,      // aborts
};

// The record and room for `count` characters and their NUL in one block:
// the characters stand right after the record, where `data` points, so a
// string costs one allocation instead of two and sits in one place. Every
// field of the record is set here; of the characters only the NUL is, since
// every caller writes the `count` characters itself, and zeroing them first
// would touch each byte twice. Null when the block cannot be allocated.
StdString* construct_StdString(::std::int64_t count) {
    StdString* string = static_cast<StdString*>(
        CRuntime_malloc(sizeof(StdString) + static_cast<::std::size_t>(count) + 1));
    if (!string) {
        return nullptr;
    }
    // Copied as bytes: from an assignment the compiler rebuilds the table
    // entry by entry in every call instead of copying it.
    ::std::memcpy(&string->super, &OPERATIONS, sizeof OPERATIONS);
    string->data = reinterpret_cast<char*>(string + 1);
    string->length = 0;
    string->data[count] = '\0';
    return string;
}

// A new string holding a copy of `count` bytes at `bytes`; null on failure.
StdString* fromBytes(const char* bytes, ::std::int64_t count) {
    StdString* string = construct_StdString(count);
    if (!string) {
        return nullptr;
    }
    string->length = count;
    ::std::memcpy(string->data, bytes, static_cast<::std::size_t>(count));
    return string;
}

// Whether text stands at the front (or, atEnd, at the back) of the string;
// false for a null text or one longer than the string.
corvane::core::bool32 holdsAt(const StdString* string, const char* text, bool atEnd) {
    if (!text) {
        return 0;
    }
    const ::std::size_t count = ::std::strlen(text);
    if (static_cast<::std::int64_t>(count) > string->length) {
        return 0;
    }
    const char* from = atEnd ? string->data + string->length - count : string->data;
    return ::std::memcmp(from, text, count) == 0 ? 1 : 0;
}

} // namespace

StdString* new_StdString(const char* text) {
    // A null text holds no characters: it makes the empty string.
    if (!text) {
        return fromBytes("", 0);
    }
    return fromBytes(text, static_cast<::std::int64_t>(::std::strlen(text)));
}

StdString* new_StdString_start_length(const char* text, ::std::int64_t start,
                                      ::std::int64_t length) {
    // A negative start or length cannot name bytes of the text: the answer is
    // empty rather than a read before the text. Only the bytes that exist are
    // allocated, so a generous length costs nothing.
    const ::std::int64_t textLength = text ? static_cast<::std::int64_t>(::std::strlen(text)) : 0;
    if (start < 0 || length < 0 || start >= textLength) {
        return fromBytes("", 0);
    }
    const ::std::int64_t available = textLength - start;
    return fromBytes(text + start, length < available ? length : available);
}

StdString* new_StdString_bytes(const char* bytes, ::std::int64_t count) {
    return count > 0 ? fromBytes(bytes, count) : fromBytes("", 0);
}

void* free_StdString(void* self) {
    if (!self) {
        return nullptr;
    }
    return CRuntime_free(self);
}

_IString* StdString_copy(const void* self) {
    const StdString* string = asString(self);
    return interfaceOf(new_StdString_start_length(string->data, 0, string->length));
}

_IString* StdString_substring(const void* self, int start, int length) {
    return interfaceOf(new_StdString_start_length(asString(self)->data, start, length));
}

_IString* StdString_removeWhitespace(const void* self) {
    const StdString* string = asString(self);
    StdString* result = fromBytes(string->data, string->length);
    if (!result) {
        return nullptr;
    }
    ::std::int64_t kept = 0;
    for (::std::int64_t i = 0; i < string->length; ++i) {
        if (!IsWhitespace(string->data[i])) {
            result->data[kept++] = string->data[i];
        }
    }
    result->data[kept] = '\0';
    result->length = kept;
    return &result->super;
}

_IString* StdString_trim(const void* self) {
    const StdString* string = asString(self);
    ::std::int64_t first = 0;
    while (first < string->length && IsWhitespace(string->data[first])) {
        ++first;
    }
    ::std::int64_t end = string->length;
    while (end > first && IsWhitespace(string->data[end - 1])) {
        --end;
    }
    return interfaceOf(fromBytes(string->data + first, end - first));
}

_IString* StdString_between(const void*, const char*, const char*) {
    unimplemented("corvane::core::adt::std::StdString_between unimplemented\n");
}

_IString* StdString_token(const void*, int, const char*) {
    unimplemented("corvane::core::adt::std::StdString_token unimplemented\n");
}

_IString* StdString_basename(const void*, char) {
    unimplemented("corvane::core::adt::std::StdString_basename unimplemented\n");
}

_IString* StdString_dirname(const void*, char) {
    unimplemented("corvane::core::adt::std::StdString_dirname unimplemented\n");
}

char StdString_charAt(const void* self, int index) {
    const StdString* string = asString(self);
    return (index >= 0 && index < string->length) ? string->data[index] : static_cast<char>(-1);
}

const char* StdString_getChars(const void* self) {
    return asString(self)->data;
}

corvane::core::bool32 StdString_contains(const void* self, const char* text) {
    return (text && ::std::strstr(asString(self)->data, text)) ? 1 : 0;
}

corvane::core::bool32 StdString_startsWith(const void* self, const char* text) {
    return holdsAt(asString(self), text, false);
}

corvane::core::bool32 StdString_endsWith(const void* self, const char* text) {
    return holdsAt(asString(self), text, true);
}

corvane::core::bool32 StdString_matches(const void*, const char*) {
    unimplemented("corvane::core::adt::std::StdString_matches unimplemented\n");
}

int StdString_compare(const void* self, const char* text) {
    return ::std::strcmp(asString(self)->data, text);
}

int StdString_getLength(const void* self) {
    const ::std::int64_t length = asString(self)->length;
    return length > INT_MAX ? -1 : static_cast<int>(length);
}

::std::int64_t StdString_getSize(const void* self) {
    return asString(self)->length;
}

int StdString_indexOfNext(const void*, int, const char*) {
    unimplemented("corvane::core::adt::std::StdString_indexOfNext unimplemented\n");
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
