/*
 * Writes through a File opened with a mode text kept here, "w" unless the constructor is given
 * another. Constructing the stream only stores that text; the file is opened when open() is
 * called.
 */
#include <corvane.io/FileOutputStream.h>

#include <corvane.io.exceptions/IOException.h>

namespace corvane {
namespace io {

using ::corvane::base::String;
using ::corvane::io::exceptions::IOException;

namespace {

const char* const DEFAULT_MODE = "w";

} // namespace

FileOutputStream::FileOutputStream(void* stream)
    : OutputStream(new File(stream)), mode(new String(DEFAULT_MODE)) {}

FileOutputStream::FileOutputStream(File& file)
    : OutputStream(file), mode(new String(DEFAULT_MODE)) {}

FileOutputStream::FileOutputStream(File* file)
    : OutputStream(file), mode(new String(DEFAULT_MODE)) {}

FileOutputStream::FileOutputStream(File* file, const char* mode)
    : OutputStream(file), mode(new String(mode)) {}

FileOutputStream::~FileOutputStream() {
    delete mode;
}

bool FileOutputStream::open() {
    // A null end point or one that is not a File fails the cast and gives false.
    File* file = dynamic_cast<File*>(endPoint);
    if (!file) {
        return false;
    }
    try {
        return file->open(mode->getChars());
    } catch (IOException* failure) {
        // The exception is thrown by pointer, so it is deleted here.
        delete failure;
        return false;
    }
}

} // namespace io
} // namespace corvane
