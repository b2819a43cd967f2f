// Math: numeric functions behind the object layer's facade.
#include <corvane.core/Math.h>

#include <cmath>

namespace corvane {
namespace core {
namespace base {

namespace {

const double ALMOST_EQUAL_TOLERANCE = 0.00001;

} // namespace

double Math_pi() {
    return 3.14159265;
}

double Math_floor(double x) {
    ::std::int32_t truncated = static_cast<::std::int32_t>(x);
    if (truncated > x) {
        truncated--;
    }
    return static_cast<double>(truncated);
}

::std::int64_t Math_min(::std::int64_t a, ::std::int64_t b) {
    return a < b ? a : b;
}

::std::int64_t Math_max(::std::int64_t a, ::std::int64_t b) {
    return a > b ? a : b;
}

::std::int64_t Math_constrainBetween(::std::int64_t value, ::std::int64_t low,
                                     ::std::int64_t high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

corvane::core::bool32 Math_isBetween(::std::int64_t value, ::std::int64_t low,
                                     ::std::int64_t high) {
    return low < value && value < high ? 1 : 0;
}

corvane::core::bool32 Math_isAlmostEqual(double a, double b) {
    if (::std::isnan(a) || ::std::isnan(b)) {
        return 0;
    }
    if (a == b) {
        return 1;
    }
    return ::std::fabs(a - b) < ALMOST_EQUAL_TOLERANCE ? 1 : 0;
}

// Counts by adding the step, as callers expect of ranges such as (0, 1, 0.3),
// which holds 0, 0.3, 0.6 and 0.9. A step that does not move the running value
// toward end (zero, the wrong sign, or too small to change it) would never
// arrive: such a range answers 0.
::std::int64_t Math_sizeOfRange(double start, double end, double step) {
    if (Math_isAlmostEqual(start, end)) {
        return 1;
    }
    ::std::int64_t count = 0;
    double value = start;
    while (value < end) {
        double next = value + step;
        if (!(next > value)) {
            return 0;
        }
        count++;
        value = next;
    }
    if (Math_isAlmostEqual(value, end)) {
        count++;
    }
    return count;
}

double Math_squareroot(double x) {
    return ::std::sqrt(x);
}

double Math_toPower(double base, double power) {
    return ::std::pow(base, power);
}

long double Math_toPower_long_double(long double base, long double power) {
    return ::std::pow(base, power);
}

float Math_toPower_float(float base, float power) {
    return ::std::pow(base, power);
}

} // namespace base
} // namespace core
} // namespace corvane
