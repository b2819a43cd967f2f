// Decimal: a whole number's decimal form, as printf's "%i" and "%li" write
// it, appended to a text without a format.
//
// Throws std::bad_alloc when the text cannot grow.
#ifndef VELORIN_SRC_DECIMAL_H
#define VELORIN_SRC_DECIMAL_H

#include <charconv>
#include <limits>
#include <string>

namespace velorin {

inline void appendDecimal(std::string& out, long value) {
    char digits[std::numeric_limits<long>::digits10 + 2];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

} // namespace velorin

#endif
