// UTF8Writer: a PrintWriter whose text is always UTF-8, for output formats
// that take the text as it is (LaTeX). A byte above 127 that is not part of
// a well-formed UTF-8 sequence (RFC 3629) is written as the UTF-8 form of its
// Windows-1252 character, after the line "%c == %u\n" (the byte, then its
// decimal value) on standard error, in order; a sequence that the end of a
// block cuts short is held back and judged with the next block, so how the
// writes cut a text changes nothing (flush and close write what is still
// held, as malformed). Every other byte, a zero byte included, is written
// unchanged, as are single characters (write(char)).
//
// Ownership as for PrintWriter; clone() gives a new plain PrintWriter: the
// caller deletes it. Throws what PrintWriter throws.
#ifndef CORVANE_IO_UTF8WRITER_H
#define CORVANE_IO_UTF8WRITER_H

#include <memory>

#include <corvane.io/PrintWriter.h>

namespace corvane {
namespace io {

class MalformedBytes;

class UTF8Writer : public PrintWriter {
public:
    // Borrows stream.
    explicit UTF8Writer(OutputStream& stream);
    // Takes ownership of stream.
    explicit UTF8Writer(OutputStream* stream);
    ~UTF8Writer() override;

    using PrintWriter::write;
    // Final, as is writeLent: a subclass chooses the mode (HTMLWriter), and
    // the lent bytes can stay where they lie.
    void write(const char* text, long offset, long length) const final;
    // The stream's room (PrintWriter::lendRoom); the bytes written there
    // stay where they lie when they pass unchanged, else their repair is
    // written in their place.
    char* lendRoom(long& room) const final;
    void writeLent(long length) const final;
    // A single character passes as it is, after the bytes held back, if any.
    void write(char c) const override;
    // Both write the bytes held back first, as malformed.
    void flush() const override;
    void close() override;

protected:
    // For HTMLWriter: htmlLetters also writes the twelve accented letters as
    // entities and ends a block at a zero byte.
    UTF8Writer(OutputStream& stream, bool htmlLetters);
    UTF8Writer(OutputStream* stream, bool htmlLetters);

private:
    void releaseHeldBytes() const;

    const ::std::unique_ptr<MalformedBytes> bytes;
    // The room lent last (null: none).
    mutable const unsigned char* lent = nullptr;
};

} // namespace io
} // namespace corvane

#endif
