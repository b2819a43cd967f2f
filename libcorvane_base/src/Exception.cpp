#include <corvane/Exception.h>

#include <corvane.core.adt.std/StdString.h>

namespace corvane {

namespace {

const char* const EXCEPTION_TYPE = "Exception";

using ::corvane::core::adt::std::new_StdString;

} // namespace

Exception::Exception() : Exception(nullptr, "") {}

Exception::Exception(const char* message) : Exception(nullptr, message) {}

Exception::Exception(IException* cause, const char* message)
    : message(&new_StdString(message ? message : "")->super), chained(cause) {}

Exception::~Exception() {
    delete chained;
    ::corvane::core::adt::std::free_StdString(message);
}

IException* Exception::retrieveChainedException() {
    IException* cause = chained;
    chained = nullptr;
    return cause;
}

const char* Exception::getMessage() const {
    return ::corvane::core::adt::std::StdString_getChars(message);
}

bool Exception::hasChainedException() const {
    return chained != nullptr;
}

const char* Exception::getType() const {
    return EXCEPTION_TYPE;
}

IException* Exception::copy() const {
    return new Exception(copyChainedException(), getMessage());
}

IException* Exception::copyChainedException() const {
    return chained ? chained->copy() : nullptr;
}

} // namespace corvane
