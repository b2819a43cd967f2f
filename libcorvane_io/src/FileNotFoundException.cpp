// FileNotFoundException: a named file that does not exist.
#include <corvane.io.exceptions/FileNotFoundException.h>

namespace corvane {
namespace io {
namespace exceptions {

namespace {

const char* const EXCEPTION_TYPE = "FileNotFoundException";

} // namespace

FileNotFoundException::FileNotFoundException() = default;

FileNotFoundException::FileNotFoundException(const char* message) : IOException(message) {}

FileNotFoundException::~FileNotFoundException() = default;

const char* FileNotFoundException::getType() const {
    return EXCEPTION_TYPE;
}

::corvane::IException* FileNotFoundException::copy() const {
    return new FileNotFoundException(getMessage());
}

} // namespace exceptions
} // namespace io
} // namespace corvane
