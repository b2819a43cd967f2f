/*
 * Passes message and cause on to Exception and overrides only the type name and the copy.
 */
#include <corvane/RuntimeException.h>

namespace corvane {

namespace {

const char* const EXCEPTION_TYPE = "RuntimeException";

} // namespace

RuntimeException::RuntimeException() = default;

RuntimeException::RuntimeException(const char* message) : Exception(message) {}

RuntimeException::RuntimeException(IException* cause, const char* message)
    : Exception(cause, message) {}

RuntimeException::~RuntimeException() = default;

const char* RuntimeException::getType() const {
    return EXCEPTION_TYPE;
}

// A subclass must override this too, or its copies would be plain RuntimeException objects.
IException* RuntimeException::copy() const {
    return new RuntimeException(copyChainedException(), getMessage());
}

} // namespace corvane
