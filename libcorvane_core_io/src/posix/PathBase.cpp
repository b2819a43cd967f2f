// PathBase: the core path record: construction, release and the getters of
// the texts computed once by the parser (Path).
#include <corvane.core.io/Path.h>

#include <cstddef>

#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

#include "PathParsing.h"

namespace corvane {
namespace core {
namespace io {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;
using corvane::core::base::free_CharString;
using corvane::core::base::new_CharString;

// Builds a path record in one go: the slots are set, the given text is kept, then Path_initialise
// derives the other texts, which the getters lend out until free_Path releases them. The free slot
// must sit at offset zero, so that it can be reached from the record's address alone.
static_assert(offsetof(IPath, free) == 0, "free must open the path record");

namespace {

// Adapts free_Path to the untyped signature of the free slot and passes its null answer on.
void* freePathRecord(void* self) {
    return free_Path(static_cast<IPath*>(self));
}

// The record comes zero-filled, so a slot left out here stays null and calling through it would
// crash.
void fillOperations(IPath* self) {
    self->free = freePathRecord;                          // releases texts and record
    self->GetCurrentDirectory = Path_GetCurrentDirectory; // class operation
    self->copy = Path_copy;                               // parses the original again
    self->getCommon = Path_getCommon;
    self->getCondensed = Path_getCondensed;
    self->getProtocol = Path_getProtocol;
    self->getHostname = Path_getHostname;
    self->getVolume = Path_getVolume;
    self->getDirname = Path_getDirname;
    self->getBasename = Path_getBasename; // may answer null
    self->getExtension = Path_getExtension;
    self->getAbsolute = Path_getAbsolute;
    self->getNativeFormat = Path_getNativeFormat;
    self->getOriginal = Path_getOriginal;
    self->getType = Path_getType; // always 0
    self->hasExtension = Path_hasExtension;
    self->isAbsolute = Path_isAbsolute;
    self->GetFileSeparator = Path_GetFileSeparator; // class operation
    self->condensePath = Path_condensePath;         // class operation, new text
    self->convertToNative = Path_convertToNative;   // new empty text
}

} // namespace

// Null text is parsed as the empty text. The zero fill matters: a failed parse leaves the
// remaining texts null, so free_Path never meets a stray pointer.
IPath* new_Path(const char* text) {
    IPath* self = static_cast<IPath*>(CRuntime_calloc(1, sizeof(IPath)));
    if (!self) {
        return nullptr;
    }
    fillOperations(self);
    const char* given = text ? text : "";
    self->original = new_CharString(given);
    if (!self->original || !Path_initialise(self, given)) {
        // Releases the half-built record and answers null in one step.
        return free_Path(self);
    }
    return self;
}

IPath* free_Path(IPath* self) {
    if (!self) {
        return nullptr;
    }
    // Every text the record owns must be listed here; a new text field left out would leak.
    char** texts[] = {&self->original,  &self->data,    &self->protocol,  &self->hostname,
                      &self->volume,    &self->common,  &self->condensed, &self->absolute,
                      &self->extension, &self->dirname, &self->basename,  &self->nativeFormat};
    for (char** text : texts) {
        *text = free_CharString(*text);
    }
    CRuntime_free(self);
    return nullptr;
}

// A relative name is resolved again, so the copy's absolute form follows the working directory at
// the time of copying.
IPath* Path_copy(const IPath* self) {
    return new_Path(self->original);
}

const char* Path_getCommon(const IPath* self) {
    return self->common;
}
const char* Path_getCondensed(const IPath* self) {
    return self->condensed;
}
const char* Path_getProtocol(const IPath* self) {
    return self->protocol;
}
const char* Path_getHostname(const IPath* self) {
    return self->hostname;
}
const char* Path_getVolume(const IPath* self) {
    return self->volume;
}
const char* Path_getDirname(const IPath* self) {
    return self->dirname;
}
// Null when the absolute form has no segment, as for a URL that ends after its host.
const char* Path_getBasename(const IPath* self) {
    return self->basename;
}
const char* Path_getExtension(const IPath* self) {
    return self->extension;
}
const char* Path_getAbsolute(const IPath* self) {
    return self->absolute;
}
const char* Path_getNativeFormat(const IPath* self) {
    return self->nativeFormat;
}
const char* Path_getOriginal(const IPath* self) {
    return self->original;
}
::std::int32_t Path_getType(const IPath* self) {
    return self->type;
}

// The stored extension includes its dot, so a/b.txt matches ".txt" but not "txt".
corvane::core::bool32 Path_hasExtension(const IPath* self, const char* extension) {
    return corvane::core::base::CharString_compare(self->extension, extension) == 0 ? 1 : 0;
}

// Tests the given text without its whitespace, not the derived absolute form: a/b answers 0.
corvane::core::bool32 Path_isAbsolute(const IPath* self) {
    return self->data[0] == '/' ? 1 : 0;
}

char Path_GetFileSeparator() {
    return '/';
}

char* Path_convertToNative(const IPath*) {
    return new_CharString("");
}

} // namespace io
} // namespace core
} // namespace corvane
