// FileBase: the core file record over one system stream: construction for
// names, paths, the standard descriptors and given streams; opening, reading,
// writing, flushing and closing; the existence test and the file times.
//
// Every operation that needs a stream answers 0 or false when the record has
// none (it is closed, or its open failed) rather than handing the system
// library an absent stream. A record that owns its stream reads it ahead in
// blocks into its own buffer; see the header for how that meets writes,
// flushes and the eof flag.
#include <corvane.core.io/File.h>

#include <cstddef>
#include <cstring>
#include <stdio.h>
#include <sys/stat.h>

#include <corvane.core/Bytes.h>
#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

namespace corvane {
namespace core {
namespace io {

using namespace corvane::core::base;

static_assert(offsetof(IFile, free) == 0, "free must open the file record");

namespace {

const long CHARACTERS_BUFFER = 1024;
// The bytes a record that owns its stream asks the stream for at once.
const long READ_BUFFER = 1L << 16;

void* freeFileRecord(void* self) {
    return free_File(static_cast<IFile*>(self));
}

void fillOperations(IFile* self) {
    self->free = freeFileRecord; // closes an owned stream, releases all
    self->open = File_open;      // keeps an open stream
    self->flush = File_flush;
    self->close = File_close;                   // clears eof on success
    self->readCharacters = File_readCharacters; // new text or null
    self->write = File_write;                   // 1 for a whole block, else 0
    self->read = File_read;                     // bytes read; sets eof
    self->getPath = File_getPath;               // borrowed
    self->create = File_create;                 // mode 0666
    self->delete_ = File_delete;
    self->remove = File_remove;
    self->copyTo = File_copyTo; // always false
    self->exists = File_exists; // readable
    self->isNewerThan = File_isNewerThan;
    self->isOpen = File_isOpen;
    self->isEOF = File_isEOF;
    self->readToLineEnd = File_readToLineEnd; // the bytes of single reads, by runs
}

// New record named name, parsed as path (taken over; null when it could not
// be made), over stream (may be null). Null when memory is short; the stream
// is then not taken, so nothing closes it.
IFile* newRecord(const char* name, IPath* path, ::std::FILE* stream, bool32 closeOnFree) {
    IFile* self = path ? static_cast<IFile*>(CRuntime_calloc(1, sizeof(IFile))) : nullptr;
    if (!self) {
        free_Path(path);
        return nullptr;
    }
    fillOperations(self);
    self->path = path;
    self->name = new_CharString(name);
    if (!self->name) {
        return free_File(self);
    }
    self->stream = stream;
    self->closeOnFree = closeOnFree;
    return self;
}

IFile* newRecordOverStream(::std::FILE* stream, bool32 closeOnFree) {
    if (!stream) {
        return nullptr;
    }
    const char* name = File_NameForDescriptor(-1);
    return newRecord(name, new_Path(name), stream, closeOnFree);
}

void dropTimes(IFile* self) {
    self->lastAccess = free_Time(self->lastAccess);
    self->lastModification = free_Time(self->lastModification);
    self->lastChange = free_Time(self->lastChange);
}

// One status query fills all three times; they are kept from then on. All
// three or none: a record short of memory for one asks again next time.
void retrieveTimes(IFile* self) {
    struct stat status;
    if (::stat(self->name, &status) != 0) {
        return;
    }
    self->lastAccess = new_Time(status.st_atime);
    self->lastModification = new_Time(status.st_mtime);
    self->lastChange = new_Time(status.st_ctime);
    if (!self->lastAccess || !self->lastModification || !self->lastChange) {
        dropTimes(self);
    }
}

const ITime* timeOf(IFile* self, ITime* const& time) {
    if (!time) {
        retrieveTimes(self);
    }
    return time;
}

bool isLineEnd(int c) {
    return c == '\n' || c == '\r';
}

// The bytes of File_readToLineEnd, one getc_unlocked each; the caller holds
// the stream's lock.
long takeLineByteByByte(::std::FILE* stream, char* buffer, long capacity, int* lineEnd) {
    long count = 0;
    *lineEnd = 0;
    while (count < capacity) {
        int c = getc_unlocked(stream);
        if (c == EOF || isLineEnd(c)) {
            *lineEnd = c == EOF ? -1 : c;
            break;
        }
        buffer[count++] = static_cast<char>(c);
    }
    return count;
}

// The number of bytes before the first line feed or carriage return of the
// length bytes at bytes (length when there is none): one search for both,
// which a zero byte, part of the line here, only interrupts.
long runBeforeLineEnd(const char* bytes, long length) {
    long run = Bytes_findLineEnd(bytes, length);
    while (run < length && bytes[run] == '\0') {
        ++run;
        run += Bytes_findLineEnd(bytes + run, length - run);
    }
    return run;
}

// True when the record reads ahead into its own buffer: it owns its stream
// and the buffer could be had (a failed allocation leaves the record
// reading as a lent one does, and it is tried again at the next read).
bool readsAhead(IFile* self) {
    if (!self->closeOnFree) {
        return false;
    }
    if (!self->readBuffer) {
        self->readBuffer = static_cast<char*>(CRuntime_calloc(READ_BUFFER, 1));
    }
    return self->readBuffer != nullptr;
}

long bufferedCount(const IFile* self) {
    return self->readEnd - self->readNext;
}

// Refills the empty buffer with one block of the stream; false when the
// stream gave nothing, and then `eof` is set if the stream met its end.
bool refill(IFile* self) {
    self->readNext = 0;
    self->readEnd = static_cast<long>(::std::fread(self->readBuffer, 1, READ_BUFFER, self->stream));
    if (self->readEnd > 0) {
        return true;
    }
    if (::std::feof(self->stream)) {
        self->eof = 1;
    }
    return false;
}

// Hands out up to length buffered bytes; answers how many.
long takeBuffered(IFile* self, void* buffer, long length) {
    long count = bufferedCount(self) < length ? bufferedCount(self) : length;
    ::std::memcpy(buffer, self->readBuffer + self->readNext, static_cast<::std::size_t>(count));
    self->readNext += count;
    return count;
}

// File_read through the record's buffer: a request at least as large as
// the buffer goes to the stream directly once the buffer is empty.
long readBuffered(IFile* self, char* buffer, long length) {
    long count = takeBuffered(self, buffer, length);
    while (count < length) {
        long rest = length - count;
        if (rest >= READ_BUFFER) {
            long taken = static_cast<long>(
                ::std::fread(buffer + count, 1, static_cast<size_t>(rest), self->stream));
            count += taken;
            if (taken < rest && ::std::feof(self->stream)) {
                self->eof = 1;
            }
            return count;
        }
        if (!refill(self)) {
            return count;
        }
        count += takeBuffered(self, buffer + count, rest);
    }
    return count;
}

// File_read straight from the stream, no byte further than asked.
long readUnbuffered(IFile* self, void* buffer, long length) {
    long count;
    if (length == 1) {
        // Callers read one byte per call: spare them the block machinery.
        int c = ::std::getc(self->stream);
        count = c == EOF ? 0 : 1;
        if (count) {
            *static_cast<unsigned char*>(buffer) = static_cast<unsigned char>(c);
        }
    } else {
        count =
            static_cast<long>(::std::fread(buffer, 1, static_cast<size_t>(length), self->stream));
    }
    if (::std::feof(self->stream)) {
        self->eof = 1;
    }
    return count;
}

// File_readToLineEnd over the record's buffer.
long takeLineBuffered(IFile* self, char* buffer, long capacity, int* lineEnd) {
    long count = 0;
    while (count < capacity) {
        if (bufferedCount(self) == 0 && !refill(self)) {
            *lineEnd = -1;
            return count;
        }
        const char* from = self->readBuffer + self->readNext;
        long room = bufferedCount(self) < capacity - count ? bufferedCount(self) : capacity - count;
        long run = runBeforeLineEnd(from, room);
        ::std::memcpy(buffer + count, from, static_cast<::std::size_t>(run));
        count += run;
        if (run < room) {
            *lineEnd = static_cast<unsigned char>(from[run]);
            self->readNext += run + 1;
            return count;
        }
        self->readNext += run;
    }
    *lineEnd = 0;
    return count;
}

// File_readToLineEnd over a lent stream: single bytes under one lock.
long takeLineUnbuffered(IFile* self, char* buffer, long capacity, int* lineEnd) {
    ::flockfile(self->stream);
    long count = takeLineByteByByte(self->stream, buffer, capacity, lineEnd);
    // The end-of-file flag of the stream only ever turns on at a failed byte,
    // so asking once here sets `eof` as asking after every byte would.
    if (::std::feof(self->stream)) {
        self->eof = 1;
    }
    ::funlockfile(self->stream);
    return count;
}

// Seeks the stream back over the bytes read ahead and not handed out, so
// that it stands where the record's reading stopped; a stream that cannot
// seek keeps them for later reads.
void giveBackReadAhead(IFile* self) {
    long unread = bufferedCount(self);
    if (unread > 0 && ::std::fseek(self->stream, -unread, SEEK_CUR) != 0) {
        return;
    }
    self->readNext = 0;
    self->readEnd = 0;
}

void dropReadBuffer(IFile* self) {
    self->readBuffer = static_cast<char*>(CRuntime_free(self->readBuffer));
    self->readNext = 0;
    self->readEnd = 0;
}

} // namespace

IFile* new_File(const char* text) {
    const char* name = text ? text : "";
    return newRecord(name, new_Path(name), nullptr, 1);
}

IFile* new_File_path(const IPath* path) {
    return newRecord(Path_getOriginal(path), path->copy(path), nullptr, 1);
}

IFile* File_GetFileForStandardDescriptor(unsigned long descriptor) {
    ::std::FILE* streams[] = {stdin, stdout, stderr};
    if (descriptor > 2) {
        return nullptr;
    }
    const char* name = File_NameForDescriptor(static_cast<int>(descriptor));
    return newRecord(name, new_Path(name), streams[descriptor], 0);
}

const char* File_NameForDescriptor(int descriptor) {
    switch (descriptor) {
    case 0:
        return "STDIN";
    case 1:
        return "STDOUT";
    case 2:
        return "STDERR";
    default:
        return "UNKNOWN";
    }
}

IFile* File_GetFileForStandardStream(::std::FILE* stream) {
    return newRecordOverStream(stream, 1);
}

IFile* File_GetFileForStream(::std::FILE* stream) {
    return newRecordOverStream(stream, 0);
}

IFile* free_File(IFile* self) {
    if (!self) {
        return nullptr;
    }
    if (self->stream && self->closeOnFree) {
        File_close(self);
    }
    self->path = free_Path(self->path);
    self->name = free_CharString(self->name);
    dropTimes(self);
    dropReadBuffer(self);
    CRuntime_free(self);
    return nullptr;
}

bool32 File_open(IFile* self, const char* mode) {
    if (!self->stream) {
        self->stream = ::std::fopen(self->name, mode);
    }
    return self->stream ? 1 : 0;
}

bool32 File_flush(IFile* self) {
    if (!self->stream) {
        return 0;
    }
    giveBackReadAhead(self);
    return ::std::fflush(self->stream) == 0 ? 1 : 0;
}

// A record over a stream it was lent (a standard descriptor, a given stream)
// never closes it: that close is refused like a failing one.
bool32 File_close(IFile* self) {
    if (!self->stream || !self->closeOnFree || ::std::fclose(self->stream) != 0) {
        return 0;
    }
    self->stream = nullptr;
    self->eof = 0;
    dropReadBuffer(self);
    return 1;
}

long File_read(IFile* self, void* buffer, long length) {
    if (!self->stream || length <= 0) {
        return 0;
    }
    if (readsAhead(self)) {
        return readBuffered(self, static_cast<char*>(buffer), length);
    }
    return readUnbuffered(self, buffer, length);
}

long File_readToLineEnd(IFile* self, char* buffer, long capacity, int* lineEnd) {
    *lineEnd = -1;
    if (!self->stream) {
        return 0;
    }
    if (readsAhead(self)) {
        return takeLineBuffered(self, buffer, capacity, lineEnd);
    }
    return takeLineUnbuffered(self, buffer, capacity, lineEnd);
}

long File_write(IFile* self, const void* data, long length) {
    if (!self->stream || length <= 0) {
        return 0;
    }
    giveBackReadAhead(self);
    if (length == 1) {
        int c = *static_cast<const unsigned char*>(data);
        return ::std::putc(c, self->stream) == EOF ? 0 : 1;
    }
    return ::std::fwrite(data, static_cast<size_t>(length), 1, self->stream) == 1 ? 1 : 0;
}

char* File_readCharacters(IFile* self) {
    char* buffer = static_cast<char*>(CRuntime_calloc(CHARACTERS_BUFFER, 1));
    if (!buffer) {
        return nullptr;
    }
    File_read(self, buffer, CHARACTERS_BUFFER - 1);
    for (const char* c = buffer; *c; ++c) {
        if (static_cast<unsigned char>(*c) > 127) {
            return static_cast<char*>(CRuntime_free(buffer));
        }
    }
    return buffer;
}

IPath* File_getPath(const IFile* self) {
    return self->path;
}

bool32 File_exists(const IFile* self) {
    ::std::FILE* probe = ::std::fopen(self->name, "r");
    if (!probe) {
        return 0;
    }
    ::std::fclose(probe);
    return 1;
}

bool32 File_isNewerThan(IFile* self, IFile* other) {
    const ITime* mine = File_getLastModification(self);
    const ITime* theirs = File_getLastModification(other);
    if (!mine || !theirs) {
        return 0;
    }
    return static_cast<unsigned long>(mine->secondsSinceEpoch) >
                   static_cast<unsigned long>(theirs->secondsSinceEpoch)
               ? 1
               : 0;
}

bool32 File_isOpen(const IFile* self) {
    return self->stream ? 1 : 0;
}

bool32 File_isEOF(const IFile* self) {
    return self->eof;
}

const ITime* File_getLastAccess(IFile* self) {
    return timeOf(self, self->lastAccess);
}

const ITime* File_getLastModification(IFile* self) {
    return timeOf(self, self->lastModification);
}

const ITime* File_getLastChange(IFile* self) {
    return timeOf(self, self->lastChange);
}

} // namespace io
} // namespace core
} // namespace corvane
