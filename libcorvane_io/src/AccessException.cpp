// AccessException: a use of a file that the process may not make.
#include <corvane.security.exceptions/AccessException.h>

namespace corvane {
namespace security {
namespace exceptions {

namespace {

const char* const EXCEPTION_TYPE = "AccessException";

} // namespace

AccessException::AccessException() = default;

AccessException::AccessException(const char* message) : ::corvane::Exception(message) {}

AccessException::~AccessException() = default;

const char* AccessException::getType() const {
    return EXCEPTION_TYPE;
}

::corvane::IException* AccessException::copy() const {
    return new AccessException(getMessage());
}

} // namespace exceptions
} // namespace security
} // namespace corvane
