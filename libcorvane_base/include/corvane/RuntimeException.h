// RuntimeException: the base of the exceptions that report a misuse or a
// missing element rather than a failure of the outside world.
//
// Thrown as `throw new RuntimeException(...)`; the handler deletes it.
// Ownership as for Exception: copy() returns a new RuntimeException (with a
// copy of the chain of causes); the caller deletes it.
// Nothing here throws.
#ifndef CORVANE_RUNTIMEEXCEPTION_H
#define CORVANE_RUNTIMEEXCEPTION_H

#include <corvane/Exception.h>

namespace corvane {

class RuntimeException : public Exception {
public:
    RuntimeException();
    explicit RuntimeException(const char* message);
    // Takes ownership of cause (which may be null).
    RuntimeException(IException* cause, const char* message);
    ~RuntimeException() override;

    const char* getType() const override;
    IException* copy() const override;
};

} // namespace corvane

#endif
