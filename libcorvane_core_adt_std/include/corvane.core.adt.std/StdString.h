// StdString: the immutable string object of the core, a private copy of the
// characters and their length behind the `_IString` record.
//
// Contract of the `_IString` record (every operation takes the string first):
// - `copy`, `substring`, `removeWhitespace` and `trim` answer a new string
//   that the caller releases with its `free`; `getChars` lends the characters,
//   valid while the string lives.
// - Out of memory: the constructors and the members that answer a new string
//   answer null and leave nothing allocated; the string itself is unchanged.
// - Whitespace here is tab, line feed and space only; a carriage return is
//   not whitespace.
// - `charAt` outside 0..length - 1 answers -1. `startsWith`, `endsWith` and
//   `contains` answer 0 for a null text.
// - `between`, `token`, `basename`, `dirname`, `matches` and `indexOfNext`
//   are not implemented: each writes its fixed message to standard error and
//   ends the program abnormally. Nothing in this system calls them.
#ifndef CORVANE_CORE_ADT_STD_STDSTRING_H
#define CORVANE_CORE_ADT_STD_STDSTRING_H

#include <cstdint>

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _IString {
    void* (*free)(void* self);           // releases it; null
    _IString* (*copy)(const void* self); // new string, same text
    _IString* (*substring)(const void* self, int start,
                           int length);              // new string of up to length bytes from start
    _IString* (*removeWhitespace)(const void* self); // new string without any whitespace
    _IString* (*trim)(const void* self);             // new string without outer whitespace
    _IString* (*between)(const void* self, const char* prefix,
                         const char* suffix); // aborts: not implemented
    _IString* (*token)(const void* self, int start,
                       const char* delimiter);               // aborts: not implemented
    _IString* (*basename)(const void* self, char separator); // aborts: not implemented
    _IString* (*dirname)(const void* self, char separator);  // aborts: not implemented
    char (*charAt)(const void* self, int index);             // the byte; -1 out of range
    const char* (*getChars)(const void* self);               // the text, borrowed
    corvane::core::bool32 (*contains)(const void* self, const char* text);   // text occurs
    corvane::core::bool32 (*startsWith)(const void* self, const char* text); // text is a prefix
    corvane::core::bool32 (*endsWith)(const void* self, const char* text);   // text is a suffix
    corvane::core::bool32 (*matches)(const void* self,
                                     const char* pattern); // aborts: not implemented
    int (*compare)(const void* self, const char* text);    // byte order against text
    int (*getLength)(const void* self);                    // bytes before the NUL; -1 past INT_MAX
    int (*indexOfNext)(const void* self, int start,
                       const char* delimiter); // aborts: not implemented
} IString;

typedef struct _StdString {
    _IString super; // filled by construct_StdString
    char* data;     // the characters, NUL-terminated, in the record's own block right after it
    ::std::int64_t length; // bytes before the NUL
} StdString;

// New string holding a copy of `text` (empty for null); the caller releases
// it with its `free`. Null on failure.
StdString* new_StdString(const char* text);

// New string holding at most `length` bytes of `text` from byte `start`,
// fewer when the text ends first; empty for a negative start or length or a
// start past the end. The caller releases it with its `free`. Null on failure.
StdString* new_StdString_start_length(const char* text, ::std::int64_t start,
                                      ::std::int64_t length);

// New string holding a copy of the `count` bytes at `bytes`, which the
// caller knows to hold no zero byte (a reader that split them off has looked
// at each): made without searching them for the NUL. A negative count makes
// the empty string. The caller releases it with its `free`. Null on failure.
StdString* new_StdString_bytes(const char* bytes, ::std::int64_t count);

// Releases the record and its characters (one block). Answers null.
void* free_StdString(void* self);

_IString* StdString_copy(const void* self);
_IString* StdString_substring(const void* self, int start, int length);
_IString* StdString_removeWhitespace(const void* self);
_IString* StdString_trim(const void* self);
_IString* StdString_between(const void* self, const char* prefix, const char* suffix);
_IString* StdString_token(const void* self, int start, const char* delimiter);
_IString* StdString_basename(const void* self, char separator);
_IString* StdString_dirname(const void* self, char separator);
char StdString_charAt(const void* self, int index);
const char* StdString_getChars(const void* self);
corvane::core::bool32 StdString_contains(const void* self, const char* text);
corvane::core::bool32 StdString_startsWith(const void* self, const char* text);
corvane::core::bool32 StdString_endsWith(const void* self, const char* text);
corvane::core::bool32 StdString_matches(const void* self, const char* pattern);
int StdString_compare(const void* self, const char* text);
// The length as an int; -1 for a text longer than INT_MAX bytes, whose
// length an int cannot carry (StdString_getSize answers it).
int StdString_getLength(const void* self);
// The length in bytes before the NUL, whatever its size.
::std::int64_t StdString_getSize(const void* self);
int StdString_indexOfNext(const void* self, int start, const char* delimiter);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
