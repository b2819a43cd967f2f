// Path: the object-layer face of the core path; it turns each form of the
// core record into a String on first request and keeps it.
#include <corvane.io/Path.h>

#include <initializer_list>
#include <new>

#include <corvane.core.io/Path.h>
#include <corvane.core/CharString.h>

namespace corvane {
namespace io {

using ::corvane::base::String;
namespace coreio = ::corvane::core::io;

Path::Path(const char* text) : Path(String(text)) {}

// The form slots start as null, which marks them as not yet requested.
Path::Path(const String& text)
    : source(new String(text)), ipath(coreio::new_Path(text.getChars())), protocol(nullptr),
      hostname(nullptr), volume(nullptr), absolute(nullptr), viewable(nullptr), preferred(nullptr),
      canonical(nullptr), condensed(nullptr), dirname(nullptr), basename(nullptr),
      extension(nullptr) {
    // The destructor does not run when this constructor throws, so source is released by hand.
    if (ipath == nullptr) {
        delete source;
        throw ::std::bad_alloc();
    }
}

// The copy parses the original text again and starts with empty slots, so the two objects share
// neither the core record nor any cached String.
Path::Path(const Path& other) : Path(other.getOriginal()) {}

Path::~Path() {
    ipath->free(ipath);
    // Forms that were never requested are still null, and deleting null does nothing.
    for (String* text : {source, protocol, hostname, volume, absolute, viewable, preferred,
                         canonical, condensed, dirname, basename, extension}) {
        delete text;
    }
}

// Fills the slot on the first request and hands out the same String afterwards; a null text from
// the core record becomes an empty String. The reference stays valid as long as this Path lives.
// Callers evaluate text before the call, so the core record is asked each time, even when the slot
// is already filled.
const String& Path::cached(String*& slot, const char* text) const {
    if (!slot) {
        slot = new String(text ? text : "");
    }
    return *slot;
}

const String& Path::getOriginal() const {
    return *source;
}
const String& Path::getProtocol() const {
    return cached(protocol, ipath->getProtocol(ipath));
}
const String& Path::getHostname() const {
    return cached(hostname, ipath->getHostname(ipath));
}
const String& Path::getVolume() const {
    return cached(volume, ipath->getVolume(ipath));
}
const String& Path::getAbsolute() const {
    return cached(absolute, ipath->getAbsolute(ipath));
}
const String& Path::getViewable() const {
    return cached(viewable, ipath->getNativeFormat(ipath));
}
const String& Path::getPath() const {
    return cached(preferred, ipath->getCommon(ipath));
}
const String& Path::getPreferred() const {
    return getPath();
}
// Takes the same core form as getCondensed(), but keeps it in a slot of its own.
const String& Path::getCanonical() const {
    return cached(canonical, ipath->getCondensed(ipath));
}
const String& Path::getCondensed() const {
    return cached(condensed, ipath->getCondensed(ipath));
}
const String& Path::getDirname() const {
    return cached(dirname, ipath->getDirname(ipath));
}
const String& Path::getDirectory() const {
    return getDirname();
}
const String& Path::getBasename() const {
    return cached(basename, ipath->getBasename(ipath));
}
const String& Path::getExtension() const {
    return cached(extension, ipath->getExtension(ipath));
}

int Path::getType() const {
    return ipath->getType(ipath);
}

// Type 0 from the core record counts as a path that does not exist.
bool Path::exists() const {
    return getType() != 0;
}

// Joins the absolute form, one separator and the name: with '/' as separator, "/a" and "b" give
// "/a/b". The caller owns the result.
Path* Path::childPath(const String& name) const {
    const char separator[] = {getFileSeparator(), '\0'};
    char* text = ::corvane::core::base::CharString_cat3(getAbsolute().getChars(), separator,
                                                        name.getChars());
    if (text == nullptr) {
        throw ::std::bad_alloc();
    }
    // Building the child may throw, so the joined text is freed on both ways out.
    try {
        Path* child = new Path(text);
        ::corvane::core::base::free_CharString(text);
        return child;
    } catch (...) {
        ::corvane::core::base::free_CharString(text);
        throw;
    }
}

char Path::getFileSeparator() {
    return coreio::Path_GetFileSeparator();
}

// The caller owns the result, which is null when the core gives no directory.
Path* Path::getCurrentDirectory() {
    coreio::IPath* directory = coreio::Path_GetCurrentDirectory();
    if (!directory) {
        return nullptr;
    }
    try {
        // The new Path makes its own core record from the text, so directory is freed only after
        // it is built.
        Path* path = new Path(directory->getAbsolute(directory));
        directory->free(directory);
        return path;
    } catch (...) {
        directory->free(directory);
        throw;
    }
}

} // namespace io
} // namespace corvane
