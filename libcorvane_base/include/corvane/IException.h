// IException: the interface of every exception of the object layer.
//
// Exceptions are thrown as pointers to new objects (`throw new X(...)`) and the
// handler that catches them deletes them; handlers usually catch Exception*.
//
// Ownership: getMessage() and getType() lend texts owned by the exception.
// retrieveChainedException() hands the cause over: the caller deletes it.
// copy() returns a new exception; the caller deletes it.
// Nothing here throws.
#ifndef CORVANE_IEXCEPTION_H
#define CORVANE_IEXCEPTION_H

#include <corvane/Interface.h>

namespace corvane {

class IException : public Interface {
public:
    ~IException() override;

    // The message; borrowed, never null (empty when none was given).
    virtual const char* getMessage() const = 0;
    // The cause, or null; the caller deletes it and the exception forgets it.
    virtual IException* retrieveChainedException() = 0;
    virtual bool hasChainedException() const = 0;
    // A deep copy, causes included; the caller deletes it.
    virtual IException* copy() const = 0;
    // The class name, such as "NoSuchElementException"; borrowed constant.
    virtual const char* getType() const = 0;
};

} // namespace corvane

#endif
