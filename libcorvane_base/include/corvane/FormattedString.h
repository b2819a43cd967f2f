// FormattedString: a String whose text is the printf-style expansion of a
// format and its arguments, made once at construction.
//
// The format must be a constant of the program, never outside text: document
// text goes in as an argument of a fixed format ("%s"). The compiler checks
// the arguments against a literal format.
//
// Ownership as for String: the operations inherited from String that return
// String* return a new String; the caller deletes it.
// Out of memory, the constructor throws ::std::bad_alloc (by value) and
// leaves nothing behind. Nothing else here throws.
#ifndef CORVANE_BASE_FORMATTEDSTRING_H
#define CORVANE_BASE_FORMATTEDSTRING_H

#include <corvane/String.h>

namespace corvane {
namespace base {

class FormattedString : public String {
public:
    FormattedString(const char* format, ...) __attribute__((format(printf, 2, 3)));
    ~FormattedString() override;
};

} // namespace base
} // namespace corvane

#endif
