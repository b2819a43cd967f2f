// Path: the core's parsed file name or URL.
//
// new_Path computes, once, every textual form of the text it is given; the
// record never changes afterwards. A file name is trimmed of surrounding
// blanks and tabs and cut at a line feed; everything before its first colon is
// its volume; back slashes become slashes in the common form; "." and ".."
// segments are resolved in the condensed form; a relative name is made
// absolute with the working directory of the moment of parsing. A text with
// "://" is read as a URL: protocol, a host of two or more characters, an
// optional volume ("C:", upper case) and the path after them.
//
// The parsed forms describe the name; they are not meant for system calls:
// the core file opens, tests and removes files under the name exactly as it
// was given (`original`).
//
// Contract of the `_IPath` record (every operation takes the record first,
// except the class operations GetCurrentDirectory and GetFileSeparator):
// - `free` releases every text and the record and answers null.
// - `copy` and `GetCurrentDirectory` answer a new record; the caller releases
//   it with `free`. GetCurrentDirectory answers null when the working
//   directory cannot be read.
// - Every get... answers a text owned by the record (borrowed: valid while the
//   record lives). `getBasename` answers null when the absolute form has no
//   segment (a lone slash); every other text is present, possibly empty.
// - `condensePath` and `convertToNative` answer a new text; the caller
//   releases it with free_CharString.
// Parsing never looks at the file system and fails only when memory is short:
// then every operation that answers a new record or text answers null.
#ifndef CORVANE_CORE_IO_PATH_H
#define CORVANE_CORE_IO_PATH_H

#include <cstdint>

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace io {

typedef struct _IPath {
    void* (*free)(void* self);                       // releases texts and record; null
    _IPath* (*GetCurrentDirectory)();                // new record of the working directory
    _IPath* (*copy)(const _IPath* self);             // new record parsed from `original`
    const char* (*getCommon)(const _IPath* self);    // slashes normalised
    const char* (*getCondensed)(const _IPath* self); // "." and ".." resolved
    const char* (*getProtocol)(const _IPath* self);  // "file" for a file name
    const char* (*getHostname)(const _IPath* self);  // empty for a file name
    const char* (*getVolume)(const _IPath* self);    // before the first colon
    const char* (*getDirname)(const _IPath* self);   // of the absolute form
    const char* (*getBasename)(const _IPath* self);  // of the absolute form; may be null
    const char* (*getExtension)(const _IPath* self); // dot included; may be empty
    const char* (*getAbsolute)(const _IPath* self);
    const char* (*getNativeFormat)(const _IPath* self); // equals the common form here
    const char* (*getOriginal)(const _IPath* self);     // the text as given
    ::std::int32_t (*getType)(const _IPath* self);      // always 0
    corvane::core::bool32 (*hasExtension)(const _IPath* self, const char* extension);
    corvane::core::bool32 (*isAbsolute)(const _IPath* self); // the trimmed text starts with '/'
    char (*GetFileSeparator)();                              // '/'
    char* (*condensePath)(const char* text);                 // new text
    char* (*convertToNative)(const _IPath* self);            // new empty text (unused form)

    char* original; // the text as given, untouched
    char* data;     // the text trimmed and cut at a line feed
    char* protocol;
    char* hostname;
    char* volume;
    char* common;
    char* condensed;
    char* absolute;
    char* extension;
    char* dirname;
    char* basename; // null when there is no segment
    char* nativeFormat;
    ::std::int32_t type; // reserved for a classification the core does not make; 0
} IPath;

// New record parsed from text; the caller keeps text and releases the record
// with free_Path. A null text parses as the empty text. Null when memory is
// short.
IPath* new_Path(const char* text);
// Releases the record and its texts; answers null. Null is ignored.
IPath* free_Path(IPath* self);
// New record parsed again from the original text of self; null when memory
// is short.
IPath* Path_copy(const IPath* self);

const char* Path_getCommon(const IPath* self);
const char* Path_getCondensed(const IPath* self);
const char* Path_getProtocol(const IPath* self);
const char* Path_getHostname(const IPath* self);
const char* Path_getVolume(const IPath* self);
const char* Path_getDirname(const IPath* self);
const char* Path_getBasename(const IPath* self);
const char* Path_getExtension(const IPath* self);
const char* Path_getAbsolute(const IPath* self);
const char* Path_getNativeFormat(const IPath* self);
const char* Path_getOriginal(const IPath* self);
::std::int32_t Path_getType(const IPath* self);
// True when the stored extension (dot included) equals extension exactly.
corvane::core::bool32 Path_hasExtension(const IPath* self, const char* extension);
// True when the trimmed text starts with '/' (so false for C:/x).
corvane::core::bool32 Path_isAbsolute(const IPath* self);
char Path_GetFileSeparator();
// New record of the working directory; null when it cannot be read or
// memory is short.
IPath* Path_GetCurrentDirectory();
// New text: text with back slashes as slashes, empty, "." and ".." segments
// resolved; a leading slash is kept. /a/./b/../c/ gives /a/c, ../x gives
// ../x, ../../x stays ../../x (a ".." never cancels another ".."), / gives /.
char* Path_condensePath(const char* text);
// New empty text; the native form is computed at parsing (getNativeFormat).
char* Path_convertToNative(const IPath* self);

} // namespace io
} // namespace core
} // namespace corvane

#endif
