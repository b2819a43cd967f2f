#include <corvane/FormattedString.h>

#include <corvane/Runtime.h>

#include <corvane.core.adt.std/StdString.h>

#include <cstdarg>
#include <cstdio>

namespace corvane {
namespace base {

namespace {

// Most formatted texts are short: the first pass tries this size and only a
// longer text is formatted a second time into a buffer of its exact size.
const unsigned long FIRST_GUESS = 10;

} // namespace

FormattedString::FormattedString(const char* format, ...) : String() {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);

    char* text = static_cast<char*>(Runtime::calloc(FIRST_GUESS, 1));
    int needed = ::std::vsnprintf(text, FIRST_GUESS, format, arguments);
    if (needed < 0) {
        text[0] = '\0';
    } else if (static_cast<unsigned long>(needed) >= FIRST_GUESS) {
        Runtime::free(text);
        unsigned long size = static_cast<unsigned long>(needed) + 1;
        text = static_cast<char*>(Runtime::calloc(size, 1));
        ::std::vsnprintf(text, size, format, again);
    }
    va_end(again);
    va_end(arguments);

    adopt(&::corvane::core::adt::std::new_StdString(text)->super);
    Runtime::free(text);
}

FormattedString::~FormattedString() = default;

} // namespace base
} // namespace corvane
