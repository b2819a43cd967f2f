#include <corvane/FormattedString.h>

#include <corvane/Runtime.h>

#include <corvane.core.adt.std/StdString.h>

#include <cstdarg>
#include <cstdio>
#include <new>

namespace corvane {
namespace base {

namespace {

// Most formatted texts are short: the first pass tries this size and only a
// longer text is formatted a second time into a buffer of its exact size.
const unsigned long FIRST_GUESS = 10;

// Null when the buffer cannot be had.
char* formatted(const char* format, va_list arguments, va_list again) {
    char* text = static_cast<char*>(Runtime::calloc(FIRST_GUESS, 1));
    if (text == nullptr) {
        return nullptr;
    }
    int needed = ::std::vsnprintf(text, FIRST_GUESS, format, arguments);
    if (needed < 0) {
        text[0] = '\0';
    } else if (static_cast<unsigned long>(needed) >= FIRST_GUESS) {
        Runtime::free(text);
        unsigned long size = static_cast<unsigned long>(needed) + 1;
        text = static_cast<char*>(Runtime::calloc(size, 1));
        if (text != nullptr) {
            ::std::vsnprintf(text, size, format, again);
        }
    }
    return text;
}

} // namespace

FormattedString::FormattedString(const char* format, ...) : String() {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    char* text = formatted(format, arguments, again);
    va_end(again);
    va_end(arguments);
    if (text == nullptr) {
        throw ::std::bad_alloc();
    }
    ::corvane::core::adt::std::StdString* string = ::corvane::core::adt::std::new_StdString(text);
    Runtime::free(text);
    adopt(string != nullptr ? &string->super : nullptr);
}

FormattedString::~FormattedString() = default;

} // namespace base
} // namespace corvane
