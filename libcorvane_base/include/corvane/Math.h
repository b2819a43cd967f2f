// Math: numeric class operations, forwarded to the core math functions.
//
// Only class operations; never instantiated; nothing here hands out objects.
// Nothing here throws or reports.
#ifndef CORVANE_BASE_MATH_H
#define CORVANE_BASE_MATH_H

namespace corvane {
namespace base {

class Math {
public:
    Math() = delete;

    // 3.14159265 (eight decimals, not the full precision of pi).
    static double pi();
    // The largest whole number not above x, for x that fits a 32-bit integer.
    static double floor(double x);
    // The smallest whole number not below x, for x that fits a 32-bit integer.
    static double roof(double x);
    static long min(long a, long b);
    static long max(long a, long b);
    // value clamped into low..high (not a test).
    static long between(long value, long low, long high);
    static double toPower(double base, double power);
    static double squareroot(double x);
    // How many of start, start + step, ... lie up to end; step must move
    // toward end.
    static long sizeOfRange(double start, double end, double step);
    // Equal, or closer than 0.00001.
    static bool almostEqual(double a, double b);
};

} // namespace base
} // namespace corvane

#endif
