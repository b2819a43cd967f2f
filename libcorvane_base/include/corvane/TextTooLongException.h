// TextTooLongException: a text that would grow past the longest length an
// interface can answer (the int lengths of StringBuffer and the line
// reader). It is raised before anything is stored, so the text already held
// stays as it was.
//
// Thrown as `throw new TextTooLongException(...)`; the handler deletes it.
// Ownership as for Exception: copy() returns a new TextTooLongException (with
// a copy of the chain of causes); the caller deletes it.
// Nothing here throws.
#ifndef CORVANE_TEXTTOOLONGEXCEPTION_H
#define CORVANE_TEXTTOOLONGEXCEPTION_H

#include <corvane/RuntimeException.h>

namespace corvane {
namespace exceptions {

class TextTooLongException : public RuntimeException {
public:
    TextTooLongException();
    explicit TextTooLongException(const char* message);
    // Takes ownership of cause (which may be null).
    TextTooLongException(IException* cause, const char* message);
    ~TextTooLongException() override;

    const char* getType() const override;
    IException* copy() const override;
};

} // namespace exceptions
} // namespace corvane

#endif
