// Path: an immutable parsed file name or URL with its textual forms.
//
// A Path wraps one core path record, which computes every form once at
// construction: protocol ("file" for a file name), host name, volume (the part
// before the first colon of a file name), the common form (back slashes turned
// into slashes), the condensed form ("." and ".." segments resolved), the
// absolute form, the directory name, the base name, the extension (from the
// last dot of the condensed form, dot included) and the native form. The Path
// turns each form into a String on first request and keeps it.
//
// Parsing never fails and never looks at the file system. The original text is
// kept unchanged: File opens files by it, never by a parsed form.
//
// Ownership: every getter answers a String owned by the Path (borrowed: valid
// while the Path lives); a form the core does not have (the base name of "/")
// is the empty String. childPath() and getCurrentDirectory() return a new Path;
// the caller deletes it. A Path may be copied by construction (parsed again
// from the original text) but not assigned.
// Nothing here throws.
#ifndef CORVANE_IO_PATH_H
#define CORVANE_IO_PATH_H

#include <corvane/Object.h>
#include <corvane/String.h>

namespace corvane {
namespace core {
namespace io {
struct _IPath;
} // namespace io
} // namespace core
} // namespace corvane

namespace corvane {
namespace io {

class Path : public ::corvane::Object {
public:
    explicit Path(const char* text);
    explicit Path(const ::corvane::base::String& text);
    Path(const Path& other);
    ~Path() override;

    // The text given at construction, unchanged.
    const ::corvane::base::String& getOriginal() const;
    const ::corvane::base::String& getProtocol() const;
    const ::corvane::base::String& getHostname() const;
    const ::corvane::base::String& getVolume() const;
    const ::corvane::base::String& getAbsolute() const;
    // The native form.
    const ::corvane::base::String& getViewable() const;
    // The common form; getPath() and getPreferred() answer the same object.
    const ::corvane::base::String& getPath() const;
    const ::corvane::base::String& getPreferred() const;
    // The condensed form; the two answer different objects with equal text.
    const ::corvane::base::String& getCanonical() const;
    const ::corvane::base::String& getCondensed() const;
    // The directory name; getDirectory() answers the same object.
    const ::corvane::base::String& getDirname() const;
    const ::corvane::base::String& getDirectory() const;
    const ::corvane::base::String& getBasename() const;
    const ::corvane::base::String& getExtension() const;

    // The core's type code; always 0.
    int getType() const;
    // True when the type code is not 0, so false for every path: a Path says
    // nothing about the file system (ask File::exists()).
    bool exists() const;

    // A new Path made from getAbsolute(), the separator and name; the caller
    // deletes it.
    Path* childPath(const ::corvane::base::String& name) const;

    // The file separator, '/'.
    static char getFileSeparator();
    // A new Path of the working directory's absolute form; the caller deletes
    // it. Null when the working directory cannot be read.
    static Path* getCurrentDirectory();

private:
    const ::corvane::base::String& cached(::corvane::base::String*& slot, const char* text) const;

    ::corvane::base::String* source;
    ::corvane::core::io::_IPath* ipath;
    mutable ::corvane::base::String* protocol;
    mutable ::corvane::base::String* hostname;
    mutable ::corvane::base::String* volume;
    mutable ::corvane::base::String* absolute;
    mutable ::corvane::base::String* viewable;
    mutable ::corvane::base::String* preferred;
    mutable ::corvane::base::String* canonical;
    mutable ::corvane::base::String* condensed;
    mutable ::corvane::base::String* dirname;
    mutable ::corvane::base::String* basename;
    mutable ::corvane::base::String* extension;
};

} // namespace io
} // namespace corvane

#endif
