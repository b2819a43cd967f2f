// CharStringFormat: printf-style expansion into a new CharString.
//
// Most texts are short, so a small first attempt usually suffices; a longer
// text is formatted a second time into a buffer of the exact size.
#include <corvane.core/CharString.h>

#include <cstdio>

#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace base {

namespace {

const int FIRST_ATTEMPT_SIZE = 10;

} // namespace

// Answers null when the format cannot be expanded (the system reports an
// encoding error) or the buffer cannot be obtained.
char* new_CharString_format_valist(const char* format, va_list arguments) {
    va_list firstAttempt;
    va_copy(firstAttempt, arguments);
    char* text = static_cast<char*>(CRuntime_calloc(FIRST_ATTEMPT_SIZE, 1));
    int length = text ? ::std::vsnprintf(text, FIRST_ATTEMPT_SIZE, format, firstAttempt) : -1;
    va_end(firstAttempt);
    if (length < 0) {
        return free_CharString(text);
    }
    if (length < FIRST_ATTEMPT_SIZE) {
        return text;
    }
    text = free_CharString(text);
    ::std::size_t size = static_cast<::std::size_t>(length) + 1;
    text = static_cast<char*>(CRuntime_calloc(size, 1));
    if (!text) {
        return nullptr;
    }
    va_list secondAttempt;
    va_copy(secondAttempt, arguments);
    ::std::vsnprintf(text, size, format, secondAttempt);
    va_end(secondAttempt);
    return text;
}

} // namespace base
} // namespace core
} // namespace corvane
