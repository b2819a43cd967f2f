/*
 * Exception that StringBuffer throws, as a pointer, when added text would exceed its length limit.
 */
#include <corvane/TextTooLongException.h>

namespace corvane {
namespace exceptions {

namespace {

const char* const EXCEPTION_TYPE = "TextTooLongException";

} // namespace

TextTooLongException::TextTooLongException() = default;

TextTooLongException::TextTooLongException(const char* message) : RuntimeException(message) {}

TextTooLongException::TextTooLongException(IException* cause, const char* message)
    : RuntimeException(cause, message) {}

TextTooLongException::~TextTooLongException() = default;

const char* TextTooLongException::getType() const {
    return EXCEPTION_TYPE;
}

// The chained cause is copied as well, so the duplicate does not depend on this exception's own
// chain; the caller receives a new object.
IException* TextTooLongException::copy() const {
    return new TextTooLongException(copyChainedException(), getMessage());
}

} // namespace exceptions
} // namespace corvane
