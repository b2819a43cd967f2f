/*
 * Adds an index to the missing-element exception, whose base classes hold the message and the
 * chain of causes. Only the constructor taking a long records an index; the others store NO_INDEX.
 */
#include <corvane/IndexOutOfBoundsException.h>

namespace corvane {
namespace exceptions {

namespace {

const char* const EXCEPTION_TYPE = "IndexOutOfBoundsException";

} // namespace

IndexOutOfBoundsException::IndexOutOfBoundsException() : index(NO_INDEX) {}

// The default base constructor runs here, so getMessage() answers empty text and the position is
// found only through getIndex().
IndexOutOfBoundsException::IndexOutOfBoundsException(long index) : index(index) {}

IndexOutOfBoundsException::IndexOutOfBoundsException(const char* message)
    : NoSuchElementException(message), index(NO_INDEX) {}

IndexOutOfBoundsException::IndexOutOfBoundsException(IException* cause, const char* message)
    : NoSuchElementException(cause, message), index(NO_INDEX) {}

IndexOutOfBoundsException::~IndexOutOfBoundsException() = default;

const char* IndexOutOfBoundsException::getType() const {
    return EXCEPTION_TYPE;
}

// The copy keeps the index too, so a handler that copies before rethrowing
// loses nothing.
IException* IndexOutOfBoundsException::copy() const {
    IndexOutOfBoundsException* twin =
        new IndexOutOfBoundsException(copyChainedException(), getMessage());
    // The constructor used above sets NO_INDEX, so an exception for index 7 would lose its 7
    // without this assignment.
    twin->index = index;
    return twin;
}

long IndexOutOfBoundsException::getIndex() const {
    return index;
}

} // namespace exceptions
} // namespace corvane
