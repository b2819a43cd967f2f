// File: a named file or one of the process's standard streams, the end point
// of the byte streams.
//
// A File made from a name (or a Path) starts closed; open() opens it with the
// system's stream mode letters ("rb", "w", "a" ...); close() or the destructor
// closes it. Every system call (open, the exists test, remove) uses the name
// exactly as it was given: a name made from a Path uses the Path's original
// text. The Path kept beside it only answers the parsed forms of the name.
// A File made from a descriptor (0, 1, 2) or from an open system stream starts
// open and never closes that stream.
//
// Ownership: the File owns its core record, its Path and its mode text.
// Made from a Path pointer it takes that Path over. getCanonicalName() is
// borrowed from the Path. clone() returns a new File; the caller deletes it.
// Files are not copyable or assignable.
// Throws (as pointers to new objects; the catcher deletes them):
//   File(unsigned long) with a descriptor other than 0, 1, 2:
//     corvane::io::exceptions::IOException "invalid descriptor";
//   File(void*) with a null stream: IOException "invalid stream";
//   read() that yields nothing although the end of the file was not met (for
//     example on a file that is not open): IOException without message.
// open() is listed as raising AccessException, FileNotFoundException,
// IOException or RaceConditionException, but reports every failure by false.
#ifndef CORVANE_IO_FILE_H
#define CORVANE_IO_FILE_H

#include <corvane.io/IEndPoint.h>
#include <corvane.io/Path.h>
#include <corvane/Object.h>
#include <corvane/String.h>

namespace corvane {
namespace core {
namespace io {
struct _IFile;
} // namespace io
} // namespace core
} // namespace corvane

namespace corvane {
namespace io {

class File : public ::corvane::Object, public IEndPoint {
public:
    static constexpr int READ_ONLY = 0;
    static constexpr int WRITE_ONLY = 1;
    static constexpr int READ_WRITE = 2;
    static constexpr int ACCESS_ALLOWED = 0;
    static constexpr int ACCESS_DENIED = 1;
    static constexpr int FILE_NOT_FOUND = 2;
    static constexpr int IO_EXCEPTION = 3;

    // A closed file of that name (the caller keeps its text).
    explicit File(const char* name);
    explicit File(const ::corvane::base::String& name);
    // A closed file named by the path's original text (the caller keeps path).
    explicit File(const Path& path);
    // As above; takes ownership of path.
    explicit File(Path* path);
    // Standard input (0), output (1) or error (2), already open. Write the
    // number as unsigned long (File(0UL)): a plain 0 would also be a null
    // pointer. Throws IOException "invalid descriptor" for any other number.
    explicit File(unsigned long descriptor);
    // An already open system stream (a FILE*), which this File never closes.
    // Throws IOException "invalid stream" when stream is null.
    explicit File(void* stream);
    File(const File&) = delete;
    // Closes a stream the core record owns (one opened by open()).
    ~File() override;

    void flush() const override;
    // Closes the stream opened by open(); forgets the mode on success.
    void close() override;
    // Up to length bytes; 0 at the end of the file. Throws IOException
    // (without message) when nothing was read before the end of the file.
    long read(unsigned char* buffer, long length) const override;
    // The bytes up to the next line end, as IEndPoint describes it, found by
    // the core file in one call for many bytes; throws IOException (without
    // message) where read() would, and lets the TextTooLongException of line
    // through. It reads the core record directly, not through read(): a
    // subclass that overrides read() overrides this too (IEndPoint's form
    // asks read() byte by byte).
    long readToLineEnd(::corvane::base::StringBuffer& line) const override;
    // 1 when the whole block was written, 0 otherwise (also for length 0).
    long write(const unsigned char* data, long length) const override;
    // A new closed File of the same original name; the caller deletes it.
    File* clone() const override;

    // Opens the file with the mode text; true on success, when the mode text
    // is kept. An open file answers true at once and keeps its stream, though
    // the new mode text is recorded.
    bool open(const char* mode);
    // True when the file can be opened for reading.
    bool exists() const;
    bool isOpen() const;
    // Always false.
    bool canExecute() const;
    // Unlinks the file; true on success.
    bool remove();
    // The mode text of the last successful open(); null while closed. Borrowed.
    const char* getMode() const;
    // The parsed name (borrowed: valid while the File lives).
    const Path& getPath() const;
    // The condensed form of the name (borrowed from the Path).
    const ::corvane::base::String& getCanonicalName() const;
    // Does nothing.
    void initialize();

private:
    void forgetMode();
    void nameAfterRecord();

    ::corvane::core::io::_IFile* ifile;
    ::corvane::base::String* mode;
    Path* path;
};

} // namespace io
} // namespace corvane

#endif
