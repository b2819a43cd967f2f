// RaceConditionException: a file that changed between a test and its use.
#include <corvane.io.exceptions/RaceConditionException.h>

namespace corvane {
namespace io {
namespace exceptions {

namespace {

const char* const EXCEPTION_TYPE = "RaceConditionException";

} // namespace

RaceConditionException::RaceConditionException() = default;

RaceConditionException::RaceConditionException(const char* message) : IOException(message) {}

RaceConditionException::~RaceConditionException() = default;

const char* RaceConditionException::getType() const {
    return EXCEPTION_TYPE;
}

::corvane::IException* RaceConditionException::copy() const {
    return new RaceConditionException(getMessage());
}

} // namespace exceptions
} // namespace io
} // namespace corvane
