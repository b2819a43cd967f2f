#include <corvane.io/FileInputStream.h>

#include <corvane.io.exceptions/IOException.h>

namespace corvane {
namespace io {

using ::corvane::io::exceptions::IOException;

FileInputStream::FileInputStream(void* stream) : InputStream(new File(stream)) {}

FileInputStream::FileInputStream(File& file) : InputStream(file) {
    open();
}

FileInputStream::FileInputStream(File* file) : InputStream(file) {
    open();
}

FileInputStream::~FileInputStream() = default;

// Every end point of a file stream comes from a non-const File (the
// constructors take no other), so the file may be opened through it.
bool FileInputStream::open() {
    File* file = dynamic_cast<File*>(endPoint);
    if (!file) {
        throw new IOException("invalid IOEndPoint");
    }
    return file->open("rb");
}

} // namespace io
} // namespace corvane
