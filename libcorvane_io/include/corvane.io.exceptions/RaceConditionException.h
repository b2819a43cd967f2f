// RaceConditionException: a file changed between a test and the use that
// relied on it. Listed among the failures of the opening operations; the
// library does not raise it itself.
//
// Thrown as `throw new RaceConditionException(...)`; the handler deletes it.
// copy() returns a new RaceConditionException; the caller deletes it.
// Nothing here throws.
#ifndef CORVANE_IO_EXCEPTIONS_RACECONDITIONEXCEPTION_H
#define CORVANE_IO_EXCEPTIONS_RACECONDITIONEXCEPTION_H

#include <corvane.io.exceptions/IOException.h>

namespace corvane {
namespace io {
namespace exceptions {

class RaceConditionException : public IOException {
public:
    RaceConditionException();
    explicit RaceConditionException(const char* message);
    ~RaceConditionException() override;

    const char* getType() const override;
    ::corvane::IException* copy() const override;
};

} // namespace exceptions
} // namespace io
} // namespace corvane

#endif
