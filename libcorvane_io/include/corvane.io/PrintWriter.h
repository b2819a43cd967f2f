// PrintWriter: writes strings, formatted text and line ends to an
// OutputStream. Every print becomes one block write of the stream and every
// line end one single-byte write; nothing is buffered or converted here (the
// system stream below buffers). Only println() writes a line end, always the
// single line feed Writer::EOL, unless printlnDos() or printlnMac() is used.
//
// Each print form reaches the stream through the virtual
// write(const char*, long, long), so a subclass (HTMLWriter) sees all text.
//
// Ownership: made from a stream reference the writer borrows the stream: its
// destructor flushes it and leaves it open. Made from a pointer it owns the
// stream: its destructor flushes, closes and deletes it. Both constructors
// call the stream's open() (which opens a FileOutputStream's file).
// print(String*) and println(String*) delete their argument; the other forms
// leave it to the caller. clone() returns a new PrintWriter owning a clone of
// the stream; the caller deletes it. getOutputStream() is borrowed.
// Writers are not copyable or assignable. After close() on an owning writer,
// later writes reach a closed file and are lost without report.
// Nothing here throws; results of the stream are not reported.
#ifndef CORVANE_IO_PRINTWRITER_H
#define CORVANE_IO_PRINTWRITER_H

#include <corvane.io/OutputStream.h>
#include <corvane.io/Printer.h>
#include <corvane.io/Writer.h>
#include <corvane/Object.h>
#include <corvane/String.h>

namespace corvane {
namespace io {

class PrintWriter : public ::corvane::Object, public Printer, public Writer {
public:
    // Borrows stream.
    explicit PrintWriter(OutputStream& stream);
    // Takes ownership of stream.
    explicit PrintWriter(OutputStream* stream);
    PrintWriter(const PrintWriter&) = delete;
    ~PrintWriter() override;

    void print(const ::corvane::base::String* text) const override;
    void print(const ::corvane::base::String& text) const override;
    void print(::corvane::base::String* text) const override;
    void print(const char* text) const override;
    void print(const char* text, long length) const override;
    // The printf-style expansion of format. The format is code, never document
    // text (print that with print()).
    virtual void printf(const char* format, ...) const CORVANE_IO_PRINTF_FORMAT(2, 3);
    void println() const override;
    void printlnDos() const override;
    void printlnMac() const override;
    void printlnUnix() const override;
    void println(const ::corvane::base::String* text) const override;
    void println(const ::corvane::base::String& text) const override;
    void println(::corvane::base::String* text) const override;
    void println(const char* text) const override;
    void println(const char* text, long length) const override;
    // Closes an owned stream; a borrowing writer does nothing.
    void close() override;
    void flush() const override;
    void write(const char* text, long offset, long length) const override;
    void write(char c) const override;
    void write(const ::corvane::base::String* text, long offset, long length) const override;
    // Room to write text in place, in the stream's buffer: its first byte,
    // its size through room, valid until the next write. A plain writer
    // lends none (null, room 0): a subclass may change what write() does,
    // and lent text would not pass through it. UTF8Writer, whose write() is
    // final, lends the room its stream lends (OutputStream::lendRoom).
    virtual char* lendRoom(long& room) const;
    // Writes the first length bytes of the room lent last, as write() of
    // them would write them; nothing here, where none is lent.
    virtual void writeLent(long length) const;
    // A new plain PrintWriter owning a clone of the stream; the caller deletes it.
    PrintWriter* clone() const override;

    // Borrowed.
    OutputStream* getOutputStream();
    const OutputStream* getOutputStream() const;

protected:
    // The stream's own lendRoom and takeLent, for a writer that lends.
    char* lendStreamRoom(long& room) const;
    void takeStreamRoom(long length) const;

private:
    bool borrowed;
    OutputStream* stream;
};

} // namespace io
} // namespace corvane

#endif
