/*
 * Implements the root exception as a core string for the message plus an owned pointer to the
 * exception that caused it. The shorter constructors delegate to the one taking a cause, so a null
 * message becomes empty text in one place.
 */
#include <corvane/Exception.h>

#include <corvane.core.adt.std/StdString.h>

#include <new>

namespace corvane {

namespace {

const char* const EXCEPTION_TYPE = "Exception";

using ::corvane::core::adt::std::new_StdString;

// The core copy of message; out of memory, the cause the exception was to
// own is deleted before std::bad_alloc passes on.
::corvane::core::adt::std::_IString* messageOwning(const char* message, IException* cause) {
    ::corvane::core::adt::std::StdString* text = new_StdString(message ? message : "");
    if (text == nullptr) {
        delete cause;
        throw ::std::bad_alloc();
    }
    return &text->super;
}

} // namespace

Exception::Exception() : Exception(nullptr, "") {}

Exception::Exception(const char* message) : Exception(nullptr, message) {}

Exception::Exception(IException* cause, const char* message)
    : message(messageOwning(message, cause)), chained(cause) {}

Exception::~Exception() {
    // Each cause deletes its own cause in turn, so this releases the whole chain; null is
    // harmless.
    delete chained;
    ::corvane::core::adt::std::free_StdString(message);
}

IException* Exception::retrieveChainedException() {
    IException* cause = chained;
    // Clearing the field passes ownership to the caller; otherwise the destructor would delete the
    // cause a second time. A second call answers null.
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
    // The virtual copy() keeps each cause's own class and recurses until a cause has none.
    return chained ? chained->copy() : nullptr;
}

} // namespace corvane
