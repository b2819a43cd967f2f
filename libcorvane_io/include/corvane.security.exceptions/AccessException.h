// AccessException: the process may not use a file the way it asked to.
// Listed among the failures of the opening operations; the library reports a
// denied open through the false answer of File::open instead.
//
// Thrown as `throw new AccessException(...)`; the handler deletes it.
// copy() returns a new AccessException; the caller deletes it.
// Nothing here throws.
#ifndef CORVANE_SECURITY_EXCEPTIONS_ACCESSEXCEPTION_H
#define CORVANE_SECURITY_EXCEPTIONS_ACCESSEXCEPTION_H

#include <corvane/Exception.h>

namespace corvane {
namespace security {
namespace exceptions {

class AccessException : public ::corvane::Exception {
public:
    AccessException();
    explicit AccessException(const char* message);
    ~AccessException() override;

    const char* getType() const override;
    ::corvane::IException* copy() const override;
};

} // namespace exceptions
} // namespace security
} // namespace corvane

#endif
