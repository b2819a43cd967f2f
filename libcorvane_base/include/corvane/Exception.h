// Exception: the base of the exception hierarchy, with a message and an
// optional chained cause.
//
// Thrown as `throw new Exception(...)`; the handler deletes it.
// Ownership: the exception owns a copy of its message and the cause given to
// it. getMessage() is borrowed (valid while the exception lives);
// retrieveChainedException() passes the cause to the caller, who deletes it;
// copy() returns a new exception of the same class with copies of the message
// and of the whole chain of causes; the caller deletes it.
// Exceptions are not copyable by construction (use copy()) nor assignable.
// Out of memory, the constructors and copy() throw ::std::bad_alloc (by
// value), a constructor after deleting the cause it was given. Nothing else
// here throws.
#ifndef CORVANE_EXCEPTION_H
#define CORVANE_EXCEPTION_H

#include <corvane/IException.h>
#include <corvane/Object.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {
struct _IString;
} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

namespace corvane {

class Exception : public Object, public IException {
public:
    Exception();
    explicit Exception(const char* message);
    // Takes ownership of cause (which may be null).
    Exception(IException* cause, const char* message);
    Exception(const Exception&) = delete;
    ~Exception() override;

    IException* retrieveChainedException() override;
    const char* getMessage() const override;
    bool hasChainedException() const override;
    const char* getType() const override;
    IException* copy() const override;

protected:
    // A copy of this exception's cause made by the cause's own copy(), or
    // null; the caller deletes it. For the copy() of subclasses.
    IException* copyChainedException() const;

private:
    ::corvane::core::adt::std::_IString* message;
    IException* chained;
};

} // namespace corvane

#endif
