/*
 * Exercises two groups of static functions, Environment and Math, against literal results.
 * Environment.init records the argv of the process, and executableDirectory later derives the
 * directory from it, so the tests that ask for the directory call init first and rely on nothing
 * an earlier test recorded. The directory comes back as a String the caller owns, held here in a
 * unique_ptr. The Math tests need no setup and hold tables or single calls around the boundary
 * values.
 */
#include <corvane/Environment.h>
#include <corvane/Math.h>

#include "BalancedTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

using corvane::base::Environment;
using corvane::base::Math;
using corvane::base::String;

using EnvironmentFacade = BalancedTest;

TEST_F(EnvironmentFacade, FindsTheDirectoryOfAnAbsoluteProgramNameAfreshEachCall) {
    const char* argv[] = {"/opt/tools/velorin2html", nullptr};
    Environment::init(1, argv);
    std::unique_ptr<String> first(Environment::executableDirectory());
    std::unique_ptr<String> second(Environment::executableDirectory());
    EXPECT_STREQ("/opt/tools", first->getChars());
    // Both results are still alive here, so different addresses prove two separate objects rather
    // than one cached String.
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(first->equals(*second));
}

TEST_F(EnvironmentFacade, KeepsTheProgramNamePointerOfMain) {
    // Static storage keeps the characters valid after the test returns, because Environment still
    // holds the pointer then.
    static char name[] = "/usr/lib/velorin/velorin2html";
    char* argv[] = {name, nullptr};
    Environment::init(1, argv);
    // Index 9 is the v that follows "/usr/lib/", so the directory reads Xelorin only when the name
    // is looked at after init.
    name[9] = 'X'; // the facade keeps the pointer, not a copy
    std::unique_ptr<String> directory(Environment::executableDirectory());
    EXPECT_STREQ("/usr/lib/Xelorin", directory->getChars());
}

// A process started with no argument 0 (argc 0) or an empty one.
TEST_F(EnvironmentFacade, WithoutAProgramNameAnswersTheWorkingDirectory) {
    // With a null buffer getcwd allocates the result itself, so it is copied into a std::string
    // and released with free.
    char* working = ::getcwd(nullptr, 0);
    ASSERT_NE(nullptr, working);
    const std::string expected = working;
    std::free(working);
    const char* missing[] = {nullptr};
    const char* empty[] = {"", nullptr};
    const struct {
        const char* what;
        int argc;
        const char* const* argv;
    } starts[] = {{"no argument 0", 0, missing}, {"an empty one", 1, empty}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        Environment::init(start.argc, start.argv);
        ::testing::internal::CaptureStderr();
        // The capture has to be running before this call and is ended by GetCapturedStderr, so
        // every start in the table gets its own.
        std::unique_ptr<String> directory(Environment::executableDirectory());
        EXPECT_EQ("Could not find executable directory! assuming current directory!\n",
                  ::testing::internal::GetCapturedStderr());
        EXPECT_EQ(expected, directory->getChars());
    }
}

TEST_F(EnvironmentFacade, AnswersVariablesAndTheEmptyTextForUnsetOnes) {
    ::setenv("CORVANE_BASE_TEST_VARIABLE", "some value", 1);
    EXPECT_STREQ("some value", Environment::getValue("CORVANE_BASE_TEST_VARIABLE"));
    ::unsetenv("CORVANE_BASE_TEST_VARIABLE");
    const char* unset = Environment::getValue("CORVANE_BASE_TEST_VARIABLE");
    ASSERT_NE(nullptr, unset);
    EXPECT_STREQ("", unset);
}

TEST(MathFacade, ClampsWithBetween) {
    struct Case {
        // One value above the range, one below, one inside, and both bounds, which are themselves
        // allowed results.
        long value, low, high, expected;
    } cases[] = {{15, 0, 10, 10}, {-3, 0, 10, 0}, {5, 0, 10, 5}, {0, 0, 10, 0}, {10, 0, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.expected, Math::between(c.value, c.low, c.high));
    }
}

TEST(MathFacade, ForwardsTheNumericFunctions) {
    EXPECT_EQ(-3, Math::min(-3, 4));
    EXPECT_EQ(4, Math::max(-3, 4));
    // Rounding goes toward negative infinity, not toward zero: -2.5 gives -3, while roof takes it
    // to -2.
    EXPECT_DOUBLE_EQ(-3.0, Math::floor(-2.5));
    EXPECT_DOUBLE_EQ(2.0, Math::floor(2.5));
    EXPECT_DOUBLE_EQ(3.0, Math::roof(2.5));
    EXPECT_DOUBLE_EQ(-2.0, Math::roof(-2.5));
    EXPECT_DOUBLE_EQ(2.0, Math::roof(2.0));
    EXPECT_DOUBLE_EQ(1024.0, Math::toPower(2.0, 10.0));
    EXPECT_DOUBLE_EQ(3.0, Math::squareroot(9.0));
    // Both ends count when the step meets them: 0, 0.5 and 1 make three. A step of 0.3 gives 0,
    // 0.3, 0.6 and 0.9, so four.
    EXPECT_EQ(3, Math::sizeOfRange(0.0, 1.0, 0.5));
    EXPECT_EQ(4, Math::sizeOfRange(0.0, 1.0, 0.3));
    // The constant has eight decimals; the full double value of pi would fail this comparison.
    EXPECT_DOUBLE_EQ(3.14159265, Math::pi());
    EXPECT_TRUE(Math::almostEqual(0.1 + 0.2, 0.3));
    // The tolerance lies between these two cases: a difference of 0.000001 still counts as equal,
    // 0.0001 does not.
    EXPECT_TRUE(Math::almostEqual(1.0, 1.000001));
    EXPECT_FALSE(Math::almostEqual(1.0, 1.0001));
}
