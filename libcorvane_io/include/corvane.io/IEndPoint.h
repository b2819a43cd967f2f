// IEndPoint: the interface through which the byte streams move bytes to and
// from the outside world. File is the one end point of the system.
//
// Ownership: clone() returns a new end point of the same kind; the caller
// deletes it. A stream made from an end point pointer owns it; one made from a
// reference borrows it.
// Throws: read() may throw a new corvane::io::exceptions::IOException when a
// read fails before the end of the input (see File).
#ifndef CORVANE_IO_IENDPOINT_H
#define CORVANE_IO_IENDPOINT_H

#include <corvane/Interface.h>

namespace corvane {
namespace base {
class StringBuffer;
} // namespace base
} // namespace corvane

namespace corvane {
namespace io {

class IEndPoint : public ::corvane::Interface {
public:
    ~IEndPoint() override;

    // Up to length bytes into buffer; answers the number read (0 at the end).
    virtual long read(unsigned char* buffer, long length) const = 0;
    // Reads single bytes up to the next line feed or carriage return, which
    // is consumed and answered (10 or 13); the bytes before it are appended
    // to line. Answers -1 when read() delivers nothing more first. Takes
    // exactly the bytes that read() calls of length 1 would take, and lets
    // their exception through (the bytes read before it stay appended). This
    // form asks read() byte by byte; an end point with a faster way to find
    // a line end overrides it, and a subclass of that end point which changes
    // read() overrides it again (calling this form is enough).
    virtual long readToLineEnd(::corvane::base::StringBuffer& line) const;
    // Writes length bytes of data; the answer's meaning is the end point's.
    virtual long write(const unsigned char* data, long length) const = 0;
    virtual void flush() const = 0;
    virtual void close() = 0;
    // A new end point of the same kind; the caller deletes it.
    virtual IEndPoint* clone() const = 0;
};

} // namespace io
} // namespace corvane

#endif
