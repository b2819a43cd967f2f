// IOException: the exception of failed reads and invalid streams. Exceptions of this
// family carry no cause, so a copy carries the message alone.
#include <corvane.io.exceptions/IOException.h>

namespace corvane {
namespace io {
namespace exceptions {

namespace {

const char* const EXCEPTION_TYPE = "IOException";

} // namespace

IOException::IOException() = default;

IOException::IOException(const char* message) : ::corvane::Exception(message) {}

IOException::~IOException() = default;

const char* IOException::getType() const {
    return EXCEPTION_TYPE;
}

::corvane::IException* IOException::copy() const {
    return new IOException(getMessage());
}

} // namespace exceptions
} // namespace io
} // namespace corvane
