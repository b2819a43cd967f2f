// Path: the parser of the core path. It reads a file name (volume before the
// first colon, back slashes as slashes) or a URL (protocol, host, optional
// volume) and derives the condensed, absolute, directory, base, extension and
// native forms, each a new text owned by the record.
#include <corvane.core.io/Path.h>

#include <cctype>
#include <cstring>
#include <unistd.h>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>
#include <corvane.core/System.h>

#include "PathParsing.h"

namespace corvane {
namespace core {
namespace io {

using namespace corvane::core::base;
using corvane::core::adt::std::ISequence;
using corvane::core::adt::std::StdADTFactory_createSequence;

namespace {

const long WORKING_DIRECTORY_BUFFER = 1024;

// New text of the length bytes of text from start on (length may be 0).
char* copyRange(const char* text, size_t start, size_t length) {
    char* copy = static_cast<char*>(CRuntime_calloc(length + 1, 1));
    if (copy && length > 0) {
        ::std::memcpy(copy, text + start, length);
    }
    return copy;
}

char* copyFrom(const char* text, size_t start) {
    return copyRange(text, start, ::std::strlen(text + start));
}

// Position of the first c at or after start, or the length of text.
size_t find(const char* text, size_t start, char c) {
    const char* found = ::std::strchr(text + start, c);
    return found ? static_cast<size_t>(found - text) : ::std::strlen(text);
}

bool isDoubleDot(const char* segment) {
    return segment[0] == '.' && segment[1] == '.' && segment[2] == '\0';
}

bool isSingleDot(const char* segment) {
    return segment[0] == '.' && segment[1] == '\0';
}

// Collects the segments of work (cut in place at its slashes) in order,
// resolving "." and "..". The sequence lends pointers into work.
void collapseIntoSequence(char* work, ISequence* segments) {
    char* cursor = work;
    while (*cursor) {
        char* end = ::std::strchr(cursor, '/');
        char* next = end ? end + 1 : cursor + ::std::strlen(cursor);
        if (end) {
            *end = '\0';
        }
        if (*cursor == '\0' || isSingleDot(cursor)) {
            // empty segments and "." say nothing
        } else if (isDoubleDot(cursor) && !segments->isEmpty(segments) &&
                   !isDoubleDot(static_cast<const char*>(segments->getLast(segments)))) {
            // A ".." cancels the segment before it, but never another "..":
            // ../../x still climbs two levels.
            segments->removeLast(segments);
        } else {
            segments->addLast(segments, cursor);
        }
        cursor = next;
    }
}

// New text: the segments joined by slashes, after a slash when rooted.
char* joinSegments(const ISequence* segments, bool rooted) {
    ::std::int64_t count = segments->size(segments);
    size_t length = rooted ? 1 : 0;
    for (::std::int64_t r = 0; r < count; ++r) {
        length += ::std::strlen(static_cast<const char*>(segments->get(segments, r))) + 1;
    }
    char* joined = static_cast<char*>(CRuntime_calloc(length + 1, 1));
    if (!joined) {
        return nullptr;
    }
    char* end = joined;
    if (rooted) {
        *end++ = '/';
    }
    for (::std::int64_t r = 0; r < count; ++r) {
        const char* segment = static_cast<const char*>(segments->get(segments, r));
        size_t size = ::std::strlen(segment);
        ::std::memcpy(end, segment, size);
        end += size;
        if (r + 1 < count) {
            *end++ = '/';
        }
    }
    return joined;
}

// The last non-empty segment of the absolute form; null when there is none.
char* extractBasename(const char* absolute) {
    return CharString_basename_using(absolute, '/');
}

// The absolute form without its last segment and the slash before it:
// /home/a/b and /home/a/b/ give /home/a; /a and / give the empty text.
char* extractDirname(const char* absolute) {
    size_t n = ::std::strlen(absolute);
    while (n >= 2 && absolute[n - 1] == '/') {
        --n;
    }
    while (n >= 2 && absolute[n - 1] != '/') {
        --n;
    }
    return copyRange(absolute, 0, n > 0 ? n - 1 : 0);
}

// From the last dot of the condensed form on, dot included; empty without one.
char* extractExtension(const char* condensed) {
    const char* dot = ::std::strrchr(condensed, '.');
    return new_CharString(dot ? dot : "");
}

char* toNative(const char* common) {
    char* native = new_CharString(common);
    CharString_replace(native, '/', Path_GetFileSeparator());
    return native;
}

// The working directory and the relative name, with one slash between them.
// Without a readable working directory the name stays as it is.
char* absoluteOfRelative(const char* common) {
    char* directory = System_CurrentDirectory();
    if (!directory) {
        return new_CharString(common);
    }
    size_t length = ::std::strlen(directory);
    bool needsSlash = length == 0 || directory[length - 1] != '/';
    char* absolute = CharString_cat3(directory, needsSlash ? "/" : "", common);
    free_CharString(directory);
    return absolute;
}

void parseFileName(IPath* self) {
    const char* data = self->data;
    self->protocol = new_CharString("file");
    self->hostname = new_CharString("");
    const char* colon = ::std::strchr(data, ':');
    if (colon) {
        size_t p = static_cast<size_t>(colon - data);
        self->volume = copyRange(data, 0, p);
        self->common = copyFrom(data, p + 1);
        self->condensed = Path_condensePath(colon + 1);
    } else {
        self->volume = System_CurrentVolume();
        self->common = new_CharString(data);
        self->condensed = Path_condensePath(data);
    }
    CharString_replace(self->common, '\\', '/');
    if (self->common[0] == '/') {
        self->absolute = self->volume[0] != '\0'
                             ? CharString_cat3(self->volume, ":", self->condensed)
                             : new_CharString(self->condensed);
    } else {
        self->absolute = absoluteOfRelative(self->common);
    }
}

void setVolume(IPath* self, char* volume) {
    free_CharString(self->volume);
    for (char* c = volume; *c; ++c) {
        *c = static_cast<char>(::std::toupper(static_cast<unsigned char>(*c)));
    }
    self->volume = volume;
}

// The path part of a URL, from the slash that ends the host at s on.
void parseUrlPath(IPath* self, size_t s) {
    const char* data = self->data;
    if (data[s] == '\0') {
        // No slash after the host: there is no path at all.
        self->volume = new_CharString("");
        self->common = new_CharString("");
    } else {
        size_t colon = find(data, s + 1, ':');
        size_t slash = find(data, s + 1, '/');
        if (data[colon] == ':' && colon < slash) {
            setVolume(self, copyRange(data, s + 1, colon - s));
            self->common = copyFrom(data, slash);
        } else {
            self->volume = new_CharString("");
            self->common = copyFrom(data, s);
        }
    }
    self->condensed = Path_condensePath(self->common);
    self->absolute = CharString_cat2(self->volume, self->condensed);
}

void parseUrl(IPath* self) {
    const char* data = self->data;
    size_t p = find(data, 0, ':');
    bool slashes = data[p] == ':' && data[p + 1] == '/' && data[p + 2] == '/';
    self->protocol = slashes ? copyRange(data, 0, p) : new_CharString("");
    // The text holds "://" at or after its first colon, so the host start
    // lies within the text.
    size_t h = p + 3;
    size_t s = find(data, h, '/');
    self->hostname = h + 1 < s ? copyRange(data, h, s - h) : new_CharString("");
    parseUrlPath(self, s);
}

} // namespace

void Path_initialise(IPath* self, const char* text) {
    self->type = 0;
    self->data = CharString_removeWhitespace(text);
    if (::std::strstr(self->data, "://")) {
        parseUrl(self);
    } else {
        parseFileName(self);
    }
    self->basename = extractBasename(self->absolute);
    self->dirname = extractDirname(self->absolute);
    self->extension = extractExtension(self->condensed);
    self->nativeFormat = toNative(self->common);
}

char* Path_condensePath(const char* text) {
    char* work = new_CharString(text);
    CharString_replace(work, '\\', '/');
    bool rooted = work[0] == '/';
    ISequence* segments = StdADTFactory_createSequence();
    collapseIntoSequence(work, segments);
    char* condensed = joinSegments(segments, rooted);
    // The segments point into work: empty the sequence before releasing it.
    while (!segments->isEmpty(segments)) {
        segments->removeLast(segments);
    }
    segments->free(segments);
    free_CharString(work);
    return condensed;
}

IPath* Path_GetCurrentDirectory() {
    char* buffer = static_cast<char*>(CRuntime_calloc(WORKING_DIRECTORY_BUFFER, 1));
    if (!buffer) {
        return nullptr;
    }
    // A directory too long for the buffer cannot be parsed: null, as for any
    // other unreadable working directory.
    IPath* path = ::getcwd(buffer, WORKING_DIRECTORY_BUFFER) ? new_Path(buffer) : nullptr;
    CRuntime_free(buffer);
    return path;
}

} // namespace io
} // namespace core
} // namespace corvane
