// NoSuchElementException: a requested element does not exist (an exhausted
// tokenizer, an empty container, an absent key).
//
// Thrown as `throw new NoSuchElementException()`; the handler deletes it.
// Ownership as for Exception: copy() returns a new NoSuchElementException (with
// a copy of the chain of causes); the caller deletes it.
// Nothing here throws.
#ifndef CORVANE_NOSUCHELEMENTEXCEPTION_H
#define CORVANE_NOSUCHELEMENTEXCEPTION_H

#include <corvane/RuntimeException.h>

namespace corvane {
namespace exceptions {

class NoSuchElementException : public RuntimeException {
public:
    NoSuchElementException();
    explicit NoSuchElementException(const char* message);
    // Takes ownership of cause (which may be null).
    NoSuchElementException(IException* cause, const char* message);
    ~NoSuchElementException() override;

    const char* getType() const override;
    IException* copy() const override;
};

} // namespace exceptions
} // namespace corvane

#endif
