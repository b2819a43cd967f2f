// IOException: a failure of the outside world met while reading or writing a
// file or a stream (a read that yields nothing before the end of the input, an
// invalid system stream, a stream bound to an end point of the wrong kind).
//
// Thrown as `throw new IOException(...)`; the handler deletes it.
// Ownership as for Exception: copy() returns a new exception of the same class
// with a copy of the message; the caller deletes it.
// Nothing here throws.
#ifndef CORVANE_IO_EXCEPTIONS_IOEXCEPTION_H
#define CORVANE_IO_EXCEPTIONS_IOEXCEPTION_H

#include <corvane/Exception.h>

namespace corvane {
namespace io {
namespace exceptions {

class IOException : public ::corvane::Exception {
public:
    IOException();
    explicit IOException(const char* message);
    ~IOException() override;

    const char* getType() const override;
    ::corvane::IException* copy() const override;
};

} // namespace exceptions
} // namespace io
} // namespace corvane

#endif
