// FileOutputStream: an OutputStream bound to a File, which it opens with its
// mode ("w" unless given) when open() is called. None of the constructors
// opens the file: the PrintWriter built over the stream does.
//
// Ownership: made from a File reference it borrows the file; made from a File
// pointer or a system stream it owns the File and deletes it with itself. The
// mode text is copied and owned.
// Nothing here throws: open() reports every failure by false.
#ifndef CORVANE_IO_FILEOUTPUTSTREAM_H
#define CORVANE_IO_FILEOUTPUTSTREAM_H

#include <corvane.io/File.h>
#include <corvane.io/OutputStream.h>
#include <corvane/String.h>

namespace corvane {
namespace io {

class FileOutputStream : public OutputStream {
public:
    // Owns a new File over the already open system stream; mode "w".
    // Throws IOException "invalid stream" when stream is null.
    explicit FileOutputStream(void* stream);
    // Borrows file; mode "w".
    explicit FileOutputStream(File& file);
    // Owns file; mode "w".
    explicit FileOutputStream(File* file);
    // Owns file; opens it with a copy of mode.
    FileOutputStream(File* file, const char* mode);
    ~FileOutputStream() override;

    // The file's open(mode); false when the end point is not a File or an
    // IOException was met on the way.
    bool open() override;

private:
    ::corvane::base::String* mode;
};

} // namespace io
} // namespace corvane

#endif
