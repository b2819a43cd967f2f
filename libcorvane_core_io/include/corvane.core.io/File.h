// File: the core's file, one system stream together with the file's name and
// parsed path.
//
// A record made by new_File or new_File_path starts closed; `open` opens it,
// `close` closes it, `free` ends it (closing the stream only when the record
// owns it). Records over the standard descriptors and over a given stream
// start open. Every system call (open, exists, create, delete, remove and the
// status query for the times) uses `name`, the text exactly as given to
// new_File (a record made from a path uses the path's original text); the
// parsed `path` only describes it.
//
// Reading: a record that owns its stream (`closeOnFree` set) reads it in
// blocks into a buffer of its own and serves `read`, `readCharacters` and
// `readToLineEnd` from there, finding line ends in the buffer itself. The
// stream's position is then ahead of what the record handed out; `write` and
// `flush` first seek the stream back over the bytes not yet handed out, so
// that they act where the reading stopped. A record over a stream it was
// lent (the standard descriptors, File_GetFileForStream) reads no byte
// beyond those asked for, so the lender can go on reading the stream; its
// line reads take single bytes under one lock of the stream. Either way
// `eof` turns on exactly when single-byte reads would turn it on: at the
// first read that finds nothing more.
//
// Nothing here throws, prints or aborts; every failure is a false, 0 or null
// answer. A record without a stream (closed, or its open failed) answers 0
// or false to `read`, `write`, `flush` and `close` and never passes the
// absent stream on. When memory is short every function that answers a new
// record answers null (over a given stream, the stream stays the caller's);
// when the read buffer cannot be allocated the record reads as a lent one
// does, the same bytes, and tries for the buffer again at the next read.
//
// Contract of the `_IFile` record (every operation takes the record first):
// - `free` closes an open stream when `closeOnFree` is set, releases the path,
//   the name and the times and the record, and answers null.
// - `open(mode)`: true when a stream was obtained; an open record answers true
//   at once and keeps its stream and mode.
// - `close`: true when the stream was closed. A record that does not own its
//   stream (`closeOnFree` clear: the standard descriptors, File_GetFileForStream)
//   refuses with false and keeps it open.
// - `read` answers the number of bytes read and sets `eof` when the stream met
//   its end; `write` answers 1 when the whole block was written, else 0 (0 for
//   an empty block).
// - `readToLineEnd` is the line reader's form of `read` (see
//   File_readToLineEnd); it takes exactly the bytes that `read` calls of
//   length 1 would take, so a record whose `read` is replaced replaces it
//   too.
// - `readCharacters` answers a new text of at most 1023 bytes read from the
//   stream (the caller releases it with CRuntime_free), or null when a byte
//   above 127 comes before the first zero byte or memory is short. A short
//   read, and a record without a stream, give a shorter (possibly empty) text.
// - `getPath` lends the record's path.
// - `create` creates or truncates the file with the permission bits 0666 (the
//   process's file-creation mask applies); `delete` and `remove` unlink it;
//   `copyTo` copies nothing and answers false.
// - `exists`: the file can be opened for reading.
// - `isNewerThan`: this file's last modification is a later second than
//   other's; false when either time cannot be read.
#ifndef CORVANE_CORE_IO_FILE_H
#define CORVANE_CORE_IO_FILE_H

#include <cstdio>

#include <corvane.core.io/Path.h>
#include <corvane.core/CoreTypes.h>
#include <corvane.core/Time.h>

namespace corvane {
namespace core {
namespace io {

typedef struct _IFile {
    void* (*free)(void* self);                                     // see above; null
    corvane::core::bool32 (*open)(_IFile* self, const char* mode); // fopen mode letters
    corvane::core::bool32 (*flush)(_IFile* self);
    corvane::core::bool32 (*close)(_IFile* self);               // clears eof on success
    char* (*readCharacters)(_IFile* self);                      // new text or null
    long (*write)(_IFile* self, const void* data, long length); // 1 or 0
    long (*read)(_IFile* self, void* buffer, long length);      // bytes read
    IPath* (*getPath)(const _IFile* self);                      // borrowed
    corvane::core::bool32 (*create)(const _IFile* self);
    corvane::core::bool32 (*delete_)(const _IFile* self); // `delete` is a C++ word
    corvane::core::bool32 (*remove)(const _IFile* self);
    corvane::core::bool32 (*copyTo)(const _IFile* self, const _IFile* target); // always false
    corvane::core::bool32 (*exists)(const _IFile* self);
    corvane::core::bool32 (*isNewerThan)(_IFile* self, _IFile* other);
    corvane::core::bool32 (*isOpen)(const _IFile* self);
    corvane::core::bool32 (*isEOF)(const _IFile* self);
    long (*readToLineEnd)(_IFile* self, char* buffer, long capacity, int* lineEnd); // bytes stored

    IPath* path;                            // the parsed name, owned
    char* name;                             // the name for system calls, owned
    ::std::FILE* stream;                    // null while closed
    corvane::core::bool32 eof;              // the last read met the end of the file
    corvane::core::bool32 closeOnFree;      // the record owns its stream: free and close close it
    corvane::core::base::ITime* lastAccess; // owned; null until first asked for
    corvane::core::base::ITime* lastModification; // owned; filled with lastAccess
    corvane::core::base::ITime* lastChange;       // owned; filled with lastAccess
    char* readBuffer; // owned; null until the first read of an owned stream
    long readNext;    // the first byte of readBuffer not yet handed out
    long readEnd;     // the end of the bytes in readBuffer
} IFile;

// New closed record named text (the caller keeps text); `closeOnFree` set.
IFile* new_File(const char* text);
// New closed record named by path's original text, with a copy of path (the
// caller keeps path); `closeOnFree` set.
IFile* new_File_path(const IPath* path);
// Record over standard input (0), output (1) or error (2), which it never
// closes; null for any other descriptor.
IFile* File_GetFileForStandardDescriptor(unsigned long descriptor);
// "STDIN", "STDOUT", "STDERR" for 0, 1, 2, else "UNKNOWN"; static text.
const char* File_NameForDescriptor(int descriptor);
// Record over stream, named "UNKNOWN", that closes the stream when freed;
// null for a null stream.
IFile* File_GetFileForStandardStream(::std::FILE* stream);
// Record over stream, named "UNKNOWN", that never closes it; null for null.
IFile* File_GetFileForStream(::std::FILE* stream);

// Releases the record (see the contract above); answers null. Null is ignored.
IFile* free_File(IFile* self);
corvane::core::bool32 File_open(IFile* self, const char* mode);
corvane::core::bool32 File_flush(IFile* self);
corvane::core::bool32 File_close(IFile* self);
char* File_readCharacters(IFile* self);
long File_write(IFile* self, const void* data, long length);
long File_read(IFile* self, void* buffer, long length);
// The line reader's form of File_read: reads single bytes into buffer until
// a line feed or carriage return, which is consumed but not stored, until
// capacity bytes are stored, or until the stream delivers nothing more.
// *lineEnd answers 10 or 13 for the line end met, 0 when the buffer filled
// first, -1 when the stream delivered nothing more (`eof` is then set when it
// met its end, as File_read sets it). Answers the number of bytes stored.
// The record gives up exactly the bytes that File_read calls of length 1
// would take: from its own buffer, or, over a lent stream, under one lock
// of the stream rather than one per byte. The `readToLineEnd` slot.
long File_readToLineEnd(IFile* self, char* buffer, long capacity, int* lineEnd);
IPath* File_getPath(const IFile* self);
corvane::core::bool32 File_create(const IFile* self);
corvane::core::bool32 File_delete(const IFile* self);
corvane::core::bool32 File_remove(const IFile* self);
corvane::core::bool32 File_copyTo(const IFile* self, const IFile* target);
corvane::core::bool32 File_exists(const IFile* self);
corvane::core::bool32 File_isNewerThan(IFile* self, IFile* other);
corvane::core::bool32 File_isOpen(const IFile* self);
corvane::core::bool32 File_isEOF(const IFile* self);

// The times of the file's last access, modification and status change,
// borrowed from the record. All three are read by one status query on first
// request and kept (later writes do not refresh them); null when the query
// fails or memory is short (it is tried again on the next request).
const corvane::core::base::ITime* File_getLastAccess(IFile* self);
const corvane::core::base::ITime* File_getLastModification(IFile* self);
const corvane::core::base::ITime* File_getLastChange(IFile* self);

} // namespace io
} // namespace core
} // namespace corvane

#endif
