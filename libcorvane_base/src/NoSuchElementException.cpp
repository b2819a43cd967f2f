/*
 * Gives the missing-element exception its own type name and copy, leaving the message and the
 * cause to the base classes.
 */
#include <corvane/NoSuchElementException.h>

namespace corvane {
namespace exceptions {

namespace {

const char* const EXCEPTION_TYPE = "NoSuchElementException";

} // namespace

NoSuchElementException::NoSuchElementException() = default;

NoSuchElementException::NoSuchElementException(const char* message) : RuntimeException(message) {}

NoSuchElementException::NoSuchElementException(IException* cause, const char* message)
    : RuntimeException(cause, message) {}

NoSuchElementException::~NoSuchElementException() = default;

const char* NoSuchElementException::getType() const {
    return EXCEPTION_TYPE;
}

IException* NoSuchElementException::copy() const {
    // Copying the chain first gives the new exception causes of its own, so both can be deleted
    // independently.
    return new NoSuchElementException(copyChainedException(), getMessage());
}

} // namespace exceptions
} // namespace corvane
