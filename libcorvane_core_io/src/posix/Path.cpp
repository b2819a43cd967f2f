// Path: the parser of the core path. It reads a file name (volume before the
// first colon, back slashes as slashes) or a URL (protocol, host, optional
// volume) and derives the condensed, absolute, directory, base, extension and
// native forms, each a new text owned by the record.
#include <corvane.core.io/Path.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>
#include <corvane.core/System.h>

#include "PathParsing.h"

namespace corvane {
namespace core {
namespace io {

using namespace corvane::core::base;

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

bool isDoubleDot(const char* segment, size_t length) {
    return length == 2 && segment[0] == '.' && segment[1] == '.';
}

bool isSingleDot(const char* segment, size_t length) {
    return length == 1 && segment[0] == '.';
}

// True when the `length` condensed bytes at text end with a ".." segment.
bool endsWithDoubleDot(const char* text, size_t length) {
    return length >= 2 && isDoubleDot(text + length - 2, 2) &&
           (length == 2 || text[length - 3] == '/');
}

// The length of the `length` condensed bytes at text without their last
// segment and the slash before it; a kept leading slash (floor) stays.
size_t withoutLastSegment(const char* text, size_t floor, size_t length) {
    while (length > floor && text[length - 1] != '/') {
        --length;
    }
    return length > floor ? length - 1 : floor;
}

// Resolves the segments of the slashed text in place. The condensed text is
// never longer than the part of the text read so far, so every kept segment
// moves towards the front over bytes already read.
void condenseInPlace(char* text) {
    size_t floor = text[0] == '/' ? 1 : 0; // a leading slash is kept
    size_t written = floor;
    for (size_t read = floor; text[read] != '\0';) {
        size_t length = find(text, read, '/') - read;
        const char* segment = text + read;
        if (length == 0 || isSingleDot(segment, length)) {
            // empty segments and "." say nothing
        } else if (isDoubleDot(segment, length) && written > floor &&
                   !endsWithDoubleDot(text, written)) {
            // A ".." cancels the segment before it, but never another "..":
            // ../../x still climbs two levels.
            written = withoutLastSegment(text, floor, written);
        } else {
            if (written > floor) {
                text[written++] = '/';
            }
            ::std::memmove(text + written, segment, length);
            written += length;
        }
        read += length;
        if (text[read] == '/') {
            ++read;
        }
    }
    text[written] = '\0';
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
    if (native) {
        CharString_replace(native, '/', Path_GetFileSeparator());
    }
    return native;
}

// The working directory and the relative name, with one slash between them.
// Without a readable working directory the name stays as it is; null when
// memory is short.
char* absoluteOfRelative(const char* common) {
    char* directory = System_CurrentDirectory();
    if (!directory) {
        return errno == ENOMEM ? nullptr : new_CharString(common);
    }
    size_t length = ::std::strlen(directory);
    bool needsSlash = length == 0 || directory[length - 1] != '/';
    char* absolute = CharString_cat3(directory, needsSlash ? "/" : "", common);
    free_CharString(directory);
    return absolute;
}

// Each parse step answers false when memory is short; the texts it made
// stay in the record for free_Path.
bool parseFileName(IPath* self) {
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
    if (!self->protocol || !self->hostname || !self->volume || !self->common || !self->condensed) {
        return false;
    }
    CharString_replace(self->common, '\\', '/');
    if (self->common[0] == '/') {
        self->absolute = self->volume[0] != '\0'
                             ? CharString_cat3(self->volume, ":", self->condensed)
                             : new_CharString(self->condensed);
    } else {
        self->absolute = absoluteOfRelative(self->common);
    }
    return self->absolute != nullptr;
}

void setVolume(IPath* self, char* volume) {
    free_CharString(self->volume);
    for (char* c = volume; c && *c; ++c) {
        *c = static_cast<char>(::std::toupper(static_cast<unsigned char>(*c)));
    }
    self->volume = volume;
}

// The path part of a URL, from the slash that ends the host at s on.
bool parseUrlPath(IPath* self, size_t s) {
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
    if (!self->volume || !self->common) {
        return false;
    }
    self->condensed = Path_condensePath(self->common);
    if (!self->condensed) {
        return false;
    }
    self->absolute = CharString_cat2(self->volume, self->condensed);
    return self->absolute != nullptr;
}

bool parseUrl(IPath* self) {
    const char* data = self->data;
    size_t p = find(data, 0, ':');
    bool slashes = data[p] == ':' && data[p + 1] == '/' && data[p + 2] == '/';
    self->protocol = slashes ? copyRange(data, 0, p) : new_CharString("");
    // The text holds "://" at or after its first colon, so the host start
    // lies within the text.
    size_t h = p + 3;
    size_t s = find(data, h, '/');
    self->hostname = h + 1 < s ? copyRange(data, h, s - h) : new_CharString("");
    return self->protocol && self->hostname && parseUrlPath(self, s);
}

// True when the absolute form has a segment, and so a basename.
bool hasSegment(const char* absolute) {
    return absolute[::std::strspn(absolute, "/")] != '\0';
}

} // namespace

corvane::core::bool32 Path_initialise(IPath* self, const char* text) {
    self->type = 0;
    self->data = CharString_removeWhitespace(text);
    if (!self->data) {
        return 0;
    }
    bool parsed = ::std::strstr(self->data, "://") ? parseUrl(self) : parseFileName(self);
    if (!parsed) {
        return 0;
    }
    self->basename = extractBasename(self->absolute);
    self->dirname = extractDirname(self->absolute);
    self->extension = extractExtension(self->condensed);
    self->nativeFormat = toNative(self->common);
    bool basenameMade = self->basename || !hasSegment(self->absolute);
    return basenameMade && self->dirname && self->extension && self->nativeFormat ? 1 : 0;
}

char* Path_condensePath(const char* text) {
    char* condensed = new_CharString(text);
    if (condensed) {
        CharString_replace(condensed, '\\', '/');
        condenseInPlace(condensed);
    }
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
