// IndexOutOfBoundsException: an index or rank outside the valid range; it
// carries the offending index.
//
// Thrown as `throw new IndexOutOfBoundsException(index)`; the handler deletes
// it. Ownership as for Exception: copy() returns a new
// IndexOutOfBoundsException with the same message, index and a copy of the
// chain of causes; the caller deletes it.
// getIndex() answers NO_INDEX for an exception built without an index.
// Nothing here throws.
#ifndef CORVANE_INDEXOUTOFBOUNDSEXCEPTION_H
#define CORVANE_INDEXOUTOFBOUNDSEXCEPTION_H

#include <corvane/NoSuchElementException.h>

namespace corvane {
namespace exceptions {

class IndexOutOfBoundsException : public NoSuchElementException {
public:
    static constexpr long NO_INDEX = -1;

    IndexOutOfBoundsException();
    explicit IndexOutOfBoundsException(long index);
    explicit IndexOutOfBoundsException(const char* message);
    // Takes ownership of cause (which may be null).
    IndexOutOfBoundsException(IException* cause, const char* message);
    ~IndexOutOfBoundsException() override;

    const char* getType() const override;
    IException* copy() const override;

    long getIndex() const;

private:
    long index;
};

} // namespace exceptions
} // namespace corvane

#endif
