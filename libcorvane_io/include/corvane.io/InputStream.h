// InputStream: a byte stream that reads from an end point, one byte, one
// block or one line's bytes per call, with no buffering of its own (the
// system stream below buffers).
//
// Ownership: a stream made from an end point reference borrows it and never
// closes or deletes it; one made from a pointer owns it, closes it in close()
// and deletes it in the destructor. getIEndPoint() is borrowed.
// Streams are not copyable or assignable.
// Throws: an IOException from the end point (a failed read) passes through
// read() unchanged. A default-made stream has no end point and reads as an
// empty input.
#ifndef CORVANE_IO_INPUTSTREAM_H
#define CORVANE_IO_INPUTSTREAM_H

#include <corvane.io/IEndPoint.h>
#include <corvane/Object.h>

namespace corvane {
namespace base {
class StringBuffer;
} // namespace base
} // namespace corvane

namespace corvane {
namespace io {

class InputStream : public ::corvane::Object {
public:
    // No end point; usable only as a base.
    InputStream();
    // Borrows endPoint; the stream only ever reads through it.
    explicit InputStream(const IEndPoint& endPoint);
    // Takes ownership of endPoint.
    explicit InputStream(IEndPoint* endPoint);
    InputStream(const InputStream&) = delete;
    ~InputStream() override;

    // Closes an owned end point; a borrowing stream does nothing.
    virtual void close();
    // The next byte as 0 to 255, or -1 at the end of the input.
    virtual long read() const;
    // Up to length bytes into buffer from position offset on; the count, or
    // -1 when nothing was delivered (the end of the input).
    virtual long read(unsigned char* buffer, long offset, long length) const;
    // The bytes up to the next line feed or carriage return are appended to
    // line; the line end is consumed and answered (10 or 13), -1 when the
    // input ends first. Takes exactly the bytes that read() calls would take,
    // with their exceptions (the bytes read before one stay appended). The
    // stream asks its end point for the whole run (IEndPoint::readToLineEnd),
    // not read(): a subclass that overrides read() overrides this too, with
    // readToLineEndByRead() where nothing faster fits.
    virtual long readToLineEnd(::corvane::base::StringBuffer& line) const;
    // As readToLineEnd(), and also tells where the text that a line reader
    // answers for the line ends: textEnd is the index in line of the first
    // zero byte this call appended, or the length of line after the call
    // when it appended none (it is left alone when the call throws). A
    // stream over bytes in memory finds the line end and the zero byte in
    // one pass; this form looks for the zero byte in what readToLineEnd()
    // appended.
    virtual long readLineText(::corvane::base::StringBuffer& line, long& textEnd) const;

    // Borrowed; null for a default-made stream.
    const IEndPoint* getIEndPoint() const;

protected:
    // readToLineEnd() taken with read() one byte per call.
    long readToLineEndByRead(::corvane::base::StringBuffer& line) const;

    bool borrowed;
    // Non-const for the owning case; a borrowed end point is only read.
    IEndPoint* endPoint;
};

} // namespace io
} // namespace corvane

#endif
