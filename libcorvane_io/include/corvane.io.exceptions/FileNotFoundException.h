// FileNotFoundException: the named file does not exist. Listed among the
// failures of the opening operations; the library itself reports a missing file
// through the false answer of File::open and File::exists instead.
//
// Thrown as `throw new FileNotFoundException(...)`; the handler deletes it.
// copy() returns a new FileNotFoundException; the caller deletes it.
// Nothing here throws.
#ifndef CORVANE_IO_EXCEPTIONS_FILENOTFOUNDEXCEPTION_H
#define CORVANE_IO_EXCEPTIONS_FILENOTFOUNDEXCEPTION_H

#include <corvane.io.exceptions/IOException.h>

namespace corvane {
namespace io {
namespace exceptions {

class FileNotFoundException : public IOException {
public:
    FileNotFoundException();
    explicit FileNotFoundException(const char* message);
    ~FileNotFoundException() override;

    const char* getType() const override;
    ::corvane::IException* copy() const override;
};

} // namespace exceptions
} // namespace io
} // namespace corvane

#endif
