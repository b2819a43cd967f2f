/*
 * Checks the numeric helpers against fixed values, with weight on the edges: negative numbers,
 * exact bounds, infinities, NaN and steps that lead nowhere. Each test calls the functions
 * directly and shares no data with the others.
 */
#include "BalancedTest.h"

#include <cmath>
#include <limits>

#include <corvane.core/Math.h>

using namespace corvane::core::base;

namespace {

class MathTest : public BalancedTest {};

TEST_F(MathTest, PiHasEightDecimals) {
    EXPECT_DOUBLE_EQ(3.14159265, Math_pi());
    // The full double value differs from the eight-decimal constant by about 3.6e-9, so it must be
    // unequal and yet within 1e-8.
    EXPECT_NE(std::acos(-1.0), Math_pi());
    EXPECT_LT(std::fabs(std::acos(-1.0) - Math_pi()), 1e-8);
}

TEST_F(MathTest, FloorRoundsDown) {
    // The negative cases tell flooring from cutting off the fraction: -2.5 must give -3, where
    // truncation would give -2.
    struct Case {
        double x;
        double expected;
    } cases[] = {{-2.5, -3}, {2.5, 2}, {-3, -3}, {0, 0}, {-0.1, -1}, {7.999, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Math_floor(c.x)) << c.x;
    }
}

TEST_F(MathTest, MinMaxAndClamping) {
    EXPECT_EQ(-5, Math_min(-5, 3));
    EXPECT_EQ(3, Math_max(-5, 3));
    // Two to the power 40 does not fit 32 bits, so a narrower parameter or result would lose it.
    EXPECT_EQ(1LL << 40, Math_max(1LL << 40, 1));
    EXPECT_EQ(2, Math_constrainBetween(1, 2, 8));
    EXPECT_EQ(8, Math_constrainBetween(9, 2, 8));
    EXPECT_EQ(5, Math_constrainBetween(5, 2, 8));
    EXPECT_EQ(1, Math_isBetween(5, 2, 8));
    // Both bounds are outside for isBetween, while constrainBetween can answer the bounds
    // themselves.
    EXPECT_EQ(0, Math_isBetween(2, 2, 8));
    EXPECT_EQ(0, Math_isBetween(8, 2, 8));
}

TEST_F(MathTest, AlmostEqualWithinTheTolerance) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(1, Math_isAlmostEqual(1.0, 1.000001));
    EXPECT_EQ(0, Math_isAlmostEqual(1.0, 1.0001));
    // Infinity minus infinity is NaN, so a test of the difference alone would call these two
    // unequal.
    EXPECT_EQ(1, Math_isAlmostEqual(infinity, infinity));
    EXPECT_EQ(0, Math_isAlmostEqual(nan, nan));
    EXPECT_EQ(0, Math_isAlmostEqual(nan, 1.0));
}

TEST_F(MathTest, SizeOfRangeCountsSteps) {
    // The start counts as a step, and so does the end when it is met: 0, 0.5, 1 makes three, while
    // 0, 0.3, 0.6, 0.9 makes four. At 1e16 neighbouring doubles lie 2 apart, so adding 1e-3
    // changes nothing.
    struct Case {
        double start;
        double end;
        double step;
        std::int64_t expected;
    } cases[] = {
        {0, 1, 0.5, 3},
        {0, 1, 0.3, 4},
        {1, 0, 0.5, 0},
        {2, 2, 1, 1},
        {0, 10, 1, 11},
        {0, 0.1, 0.1, 2},
        // Steps that never reach the end answer 0 instead of looping.
        {0, 1, 0, 0},
        {0, 1, -1, 0},
        {1e16, 2e16, 1e-3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Math_sizeOfRange(c.start, c.end, c.step))
            << c.start << " to " << c.end << " by " << c.step;
    }
}

TEST_F(MathTest, RootsAndPowers) {
    EXPECT_DOUBLE_EQ(3.0, Math_squareroot(9.0));
    // NaN is unequal even to itself, so it has to be recognised with isnan.
    EXPECT_TRUE(std::isnan(Math_squareroot(-1.0)));
    EXPECT_DOUBLE_EQ(1024.0, Math_toPower(2.0, 10.0));
    EXPECT_DOUBLE_EQ(0.5, Math_toPower(4.0, -0.5));
    EXPECT_EQ(27.0L, Math_toPower_long_double(3.0L, 3.0L));
    EXPECT_FLOAT_EQ(0.25f, Math_toPower_float(2.0f, -2.0f));
}

} // namespace
