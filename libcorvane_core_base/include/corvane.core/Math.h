// Math: numeric functions of plain numbers, behind the object layer's facade.
// Nothing here allocates (so nothing is the caller's to release) or fails.
#ifndef CORVANE_CORE_MATH_H
#define CORVANE_CORE_MATH_H

#include <cstdint>

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace base {

// 3.14159265: eight decimals, deliberately not the full precision of pi.
double Math_pi();

// The largest whole number not above x, for x that fits a 32-bit integer.
double Math_floor(double x);

::std::int64_t Math_min(::std::int64_t a, ::std::int64_t b);
::std::int64_t Math_max(::std::int64_t a, ::std::int64_t b);

// value clamped into low..high (low wins when low > high).
::std::int64_t Math_constrainBetween(::std::int64_t value, ::std::int64_t low, ::std::int64_t high);

// True when low < value < high (both strict).
corvane::core::bool32 Math_isBetween(::std::int64_t value, ::std::int64_t low, ::std::int64_t high);

// True when a equals b or they differ by less than 0.00001; false when either
// is not a number.
corvane::core::bool32 Math_isAlmostEqual(double a, double b);

// The count of values start, start + step, ... up to end (end included when
// reached within 0.00001). A step that does not move toward end answers 0.
::std::int64_t Math_sizeOfRange(double start, double end, double step);

double Math_squareroot(double x);
double Math_toPower(double base, double power);
long double Math_toPower_long_double(long double base, long double power);
float Math_toPower_float(float base, float power);

} // namespace base
} // namespace core
} // namespace corvane

#endif
