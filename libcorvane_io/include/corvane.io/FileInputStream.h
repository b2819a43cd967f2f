// FileInputStream: an InputStream bound to a File, which it opens for reading
// ("rb") on construction.
//
// A file that cannot be opened gives a stream all the same (callers test
// File::exists() first); reading from it throws IOException, because the File
// meets no end of file while it delivers nothing.
//
// Ownership: made from a File reference it borrows the file (the File's owner
// closes it); made from a File pointer or a system stream it owns the File and
// deletes it with itself (which closes a stream the File opened, never a
// system stream it was given).
// Throws (as pointers to new objects; the catcher deletes them):
//   FileInputStream(void*) with a null stream: IOException "invalid stream";
//   open() when the end point is not a File: IOException "invalid IOEndPoint";
//   read(): an IOException of the File passes through.
// FileNotFoundException is listed for the constructors but never thrown.
#ifndef CORVANE_IO_FILEINPUTSTREAM_H
#define CORVANE_IO_FILEINPUTSTREAM_H

#include <corvane.io/File.h>
#include <corvane.io/InputStream.h>

namespace corvane {
namespace io {

class FileInputStream : public InputStream {
public:
    // Owns a new File over the already open system stream; does not open().
    explicit FileInputStream(void* stream);
    // Borrows file, then open(); the answer is not examined.
    explicit FileInputStream(File& file);
    // Owns file, then open(); the answer is not examined.
    explicit FileInputStream(File* file);
    ~FileInputStream() override;

    // The file's open("rb").
    virtual bool open();
};

} // namespace io
} // namespace corvane

#endif
