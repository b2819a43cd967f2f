// OutputStream: a byte stream that writes to an end point, with no buffering
// of its own (the system stream below buffers). Write failures are not
// reported.
//
// Ownership: a stream made from an end point reference borrows it and never
// closes or deletes it; one made from a pointer owns it, closes it in close()
// and deletes it in the destructor. clone() returns a new stream owning a
// clone of the end point; the caller deletes it. getIOEndPoint() is borrowed.
// Streams are not copyable or assignable.
// Nothing here throws. A default-made stream has no end point: its writes,
// flushes and closes do nothing and clone() answers a stream without one.
#ifndef CORVANE_IO_OUTPUTSTREAM_H
#define CORVANE_IO_OUTPUTSTREAM_H

#include <corvane.io/IEndPoint.h>
#include <corvane/Object.h>

#if defined(__GNUC__) || defined(__clang__)
#define CORVANE_IO_PRINTF_FORMAT(formatIndex, firstArgument)                                       \
    __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define CORVANE_IO_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

namespace corvane {
namespace io {

class OutputStream : public ::corvane::Object {
public:
    // No end point, not borrowing; usable only as a base.
    OutputStream();
    // Borrows endPoint.
    explicit OutputStream(IEndPoint& endPoint);
    // Takes ownership of endPoint.
    explicit OutputStream(IEndPoint* endPoint);
    OutputStream(const OutputStream&) = delete;
    ~OutputStream() override;

    // True; the base stream needs no opening.
    virtual bool open();
    // Closes an owned end point; a borrowing stream does nothing.
    virtual void close() const;
    // Flushes the end point, owned or borrowed.
    virtual void flush() const;
    // One byte, through the block write.
    virtual void write(unsigned char byte) const;
    // The length bytes of data from position offset on.
    virtual void write(const unsigned char* data, long offset, long length) const;
    // The printf-style expansion of format. The format is code, never document
    // text: write text with the block write (note that a plain char* argument
    // selects this overload).
    virtual void write(const char* format, ...) const CORVANE_IO_PRINTF_FORMAT(2, 3);
    // Room to write bytes in place, for a stream that collects what is
    // written (BufferedOutputStream): through room its size, and its first
    // byte, valid until the next call on the stream. Nothing written there
    // counts until takeLent. This stream lends none: null, room 0.
    virtual unsigned char* lendRoom(long& room) const;
    // The first count bytes of the room last lent (0 to its size) are
    // written, as a write of them would write them. Nothing here.
    virtual void takeLent(long count) const;
    // A new stream owning a clone of the end point; the caller deletes it.
    virtual OutputStream* clone() const;

    // Borrowed; null for a default-made stream.
    IEndPoint* getIOEndPoint();
    const IEndPoint* getIOEndPoint() const;

protected:
    bool borrowed;
    IEndPoint* endPoint;
};

} // namespace io
} // namespace corvane

#endif
