/*
 * Forwards each operation to the core math functions, except that rounding up is derived from
 * rounding down.
 */
#include <corvane/Math.h>

#include <corvane.core/Math.h>

namespace corvane {
namespace base {

namespace core = ::corvane::core::base;

double Math::pi() {
    return core::Math_pi();
}

double Math::floor(double x) {
    return core::Math_floor(x);
}

double Math::roof(double x) {
    // Negating before and after turns rounding down into rounding up: 2.3 becomes -2.3, floors to
    // -3 and gives 3, while -2.3 gives -2.
    return -core::Math_floor(-x);
}

long Math::min(long a, long b) {
    return core::Math_min(a, b);
}

long Math::max(long a, long b) {
    return core::Math_max(a, b);
}

long Math::between(long value, long low, long high) {
    return core::Math_constrainBetween(value, low, high);
}

double Math::toPower(double base, double power) {
    return core::Math_toPower(base, power);
}

double Math::squareroot(double x) {
    return core::Math_squareroot(x);
}

long Math::sizeOfRange(double start, double end, double step) {
    return core::Math_sizeOfRange(start, end, step);
}

bool Math::almostEqual(double a, double b) {
    // The core's answer is a number; any nonzero value counts as true.
    return core::Math_isAlmostEqual(a, b) != 0;
}

} // namespace base
} // namespace corvane
