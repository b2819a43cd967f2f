// File: the object-layer face of the core file. It forwards the byte traffic
// to the core record and adds the mode text, the parsed Path and exceptions.
#include <corvane.io/File.h>

#include <cstdio>
#include <new>

#include <corvane/StringBuffer.h>

#include <corvane.core.io/File.h>
#include <corvane.io.exceptions/IOException.h>

namespace corvane {
namespace io {

using ::corvane::base::String;
using ::corvane::io::exceptions::IOException;
namespace coreio = ::corvane::core::io;

namespace {

// Bytes of a line taken from the core file per call.
const long LINE_CHUNK = 1024;

// The core record over a standard descriptor or a given stream, or the
// exception for the absent one (thrown before anything is built): one that
// exists but got no record ran out of memory.
coreio::IFile* checked(coreio::IFile* ifile, bool exists, const char* failure) {
    if (!ifile && exists) {
        throw ::std::bad_alloc();
    }
    if (!ifile) {
        throw new IOException(failure);
    }
    return ifile;
}

// A Path of the common form of the core record's own path ("STDOUT" ...).
Path* pathOf(const coreio::IFile* ifile) {
    const coreio::IPath* corePath = ifile->getPath(ifile);
    return new Path(corePath->getCommon(corePath));
}

} // namespace

File::File(const char* name) : File(new Path(name)) {}

File::File(const String& name) : File(new Path(name)) {}

File::File(const Path& path) : File(new Path(path)) {}

File::File(Path* path)
    : ifile(coreio::new_File(path->getOriginal().getChars())), mode(nullptr), path(path) {
    if (ifile == nullptr) {
        delete path;
        throw ::std::bad_alloc();
    }
}

// A descriptor other than 0 to 2 has no core record and nothing to name the
// File after: the constructor refuses it with an IOException.
File::File(unsigned long descriptor)
    : ifile(checked(coreio::File_GetFileForStandardDescriptor(descriptor), descriptor <= 2,
                    "invalid descriptor")),
      mode(nullptr), path(nullptr) {
    nameAfterRecord();
}

File::File(void* stream)
    : ifile(checked(coreio::File_GetFileForStream(static_cast<::std::FILE*>(stream)),
                    stream != nullptr, "invalid stream")),
      mode(nullptr), path(nullptr) {
    nameAfterRecord();
}

// A record made without a path of its own is released when its Path cannot be made.
void File::nameAfterRecord() {
    try {
        path = pathOf(ifile);
    } catch (...) {
        ifile->free(ifile);
        throw;
    }
}

File::~File() {
    ifile->free(ifile);
    delete mode;
    delete path;
}

void File::forgetMode() {
    delete mode;
    mode = nullptr;
}

void File::flush() const {
    ifile->flush(ifile);
}

void File::close() {
    if (ifile->close(ifile)) {
        forgetMode();
    }
}

long File::read(unsigned char* buffer, long length) const {
    if (length <= 0) {
        return 0;
    }
    long count = ifile->read(ifile, buffer, length);
    if (count == 0 && !ifile->isEOF(ifile)) {
        throw new IOException();
    }
    return count;
}

long File::readToLineEnd(::corvane::base::StringBuffer& line) const {
    char bytes[LINE_CHUNK];
    int lineEnd = 0;
    do {
        line.append(bytes, ifile->readToLineEnd(ifile, bytes, LINE_CHUNK, &lineEnd));
    } while (lineEnd == 0);
    if (lineEnd < 0 && !ifile->isEOF(ifile)) {
        throw new IOException();
    }
    return lineEnd;
}

long File::write(const unsigned char* data, long length) const {
    return ifile->write(ifile, data, length);
}

// Cloned under the original name, so that the clone names the same file for
// the system (the canonical form could name another one).
File* File::clone() const {
    return new File(path->getOriginal());
}

bool File::open(const char* modeText) {
    if (!ifile->open(ifile, modeText)) {
        return false;
    }
    forgetMode();
    mode = new String(modeText);
    return true;
}

bool File::exists() const {
    return ifile->exists(ifile) != 0;
}

bool File::isOpen() const {
    return ifile->isOpen(ifile) != 0;
}

bool File::canExecute() const {
    return false;
}

bool File::remove() {
    return ifile->delete_(ifile) != 0;
}

const char* File::getMode() const {
    return mode ? mode->getChars() : nullptr;
}

const Path& File::getPath() const {
    return *path;
}

const String& File::getCanonicalName() const {
    return path->getCanonical();
}

void File::initialize() {}

} // namespace io
} // namespace corvane
