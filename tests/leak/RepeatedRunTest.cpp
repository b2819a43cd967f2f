// Many runs of the whole command in one process, as the command fuzz target
// makes them: no run may find anything an earlier run left, neither in the
// files it reads nor in counted memory or objects, so that every run costs
// what it costs alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <corvane.core/CRuntime.h>
#include <corvane/Object.h>

#include "CommandScratch.h"
#include "ProcessWideObjects.h"

using corvane::core::base::CRuntime_GetAllocationCount;

namespace {

const CommandFiles FILES{"the first document\n\n[k] an entry, cited [k]\n", "second\n",
                         "standard\n", "p { color: red; }\n"};

// Each writes, over a file of the layout, the conversion of another file of
// it read twice; one run after the other, each would read what the other
// wrote, and the documents would double at every run.
const char* const INTO_DASH[] = {"velorin2html", "--out", "./-",   "--format",
                                 "./-",          "a.vel", "a.vel", nullptr};
const char* const INTO_FIRST[] = {"velorin2html", "--out", "a.vel", "--format",
                                  "a.vel",        "./-",   "./-",   nullptr};
// And over the stylesheet, with the file named dash as the stylesheet and
// the first file read through its link.
const char* const INTO_STYLESHEET[] = {"velorin2html", "--out", "s.css",    "--format", "s.css",
                                       "--style",      "./-",   "link.vel", nullptr};
const int ARGUMENT_COUNT = 7;
const int STYLESHEET_ARGUMENT_COUNT = 8;

struct Written {
    std::string dash;
    std::string first;
    std::string styleSheet;
};

class RepeatedRuns : public testing::Test {
protected:
    static void SetUpTestSuite() {
        makeProcessWideObjects();
        corvane::Object::startTest();
    }
    static void TearDownTestSuite() { corvane::Object::stopTest(); }

    // One run in a freshly laid out folder; answers the file the run wrote.
    std::string runAndTake(int argc, const char* const* argv, const std::string& written) {
        scratch.prepare(FILES);
        EXPECT_EQ(0, scratch.run(argc, argv, StandardInput::FILE_OF_TEXT, StandardOutput::NOWHERE));
        const std::string bytes = scratch.read(written);
        scratch.clear();
        return bytes;
    }

    Written round() {
        Written written;
        written.dash = runAndTake(ARGUMENT_COUNT, INTO_DASH, "run/-");
        written.first = runAndTake(ARGUMENT_COUNT, INTO_FIRST, "run/a.vel");
        written.styleSheet = runAndTake(STYLESHEET_ARGUMENT_COUNT, INTO_STYLESHEET, "run/s.css");
        return written;
    }

    CommandScratch scratch;
};

TEST_F(RepeatedRuns, EveryRunReadsTheFilesItWasGivenAndWritesWhatItWroteFirst) {
    const Written first = round();
    ASSERT_NE(std::string::npos, first.dash.find("the first document")) << first.dash;
    ASSERT_NE(std::string::npos, first.first.find("from the file named dash")) << first.first;
    ASSERT_NE(std::string::npos, first.styleSheet.find("from the file named dash"))
        << first.styleSheet;
    for (int n = 2; n <= 12; ++n) {
        SCOPED_TRACE("round " + std::to_string(n));
        const Written later = round();
        ASSERT_EQ(first.dash.size(), later.dash.size());
        EXPECT_EQ(first.dash, later.dash);
        EXPECT_EQ(first.first, later.first);
        EXPECT_EQ(first.styleSheet, later.styleSheet);
    }
}

TEST_F(RepeatedRuns, NoCountedBlockNoObjectAndNoFileOutlivesARun) {
    round();
    const std::int64_t blocks = CRuntime_GetAllocationCount();
    const std::int64_t objects = corvane::Object::getObjectCount();
    for (int n = 0; n < 5; ++n) {
        round();
        EXPECT_EQ(blocks, CRuntime_GetAllocationCount());
        EXPECT_EQ(objects, corvane::Object::getObjectCount());
    }
    // Nothing is left to clear: each run's folder went with it.
    EXPECT_EQ(std::vector<std::string>{}, scratch.clear());
}

// Laid out again after a run that wrote over its files, the folder holds
// exactly what it held the first time, byte for byte.
TEST_F(RepeatedRuns, TheLayoutIsTheSameBeforeEveryRun) {
    scratch.prepare(FILES);
    std::vector<std::string> names = scratch.clear();
    std::sort(names.begin(), names.end());
    scratch.prepare(FILES);
    const char* const FILES_READ[] = {"run/a.vel", "run/b.vel",      "run/s.css",
                                      "run/-",     "standard-input", "run/share/css/velorin.css"};
    std::vector<std::string> fresh;
    for (const char* name : FILES_READ) {
        fresh.push_back(scratch.read(name));
    }
    scratch.clear();

    runAndTake(ARGUMENT_COUNT, INTO_DASH, "run/-");
    runAndTake(ARGUMENT_COUNT, INTO_FIRST, "run/a.vel");
    scratch.prepare(FILES);
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(fresh[i], scratch.read(FILES_READ[i])) << FILES_READ[i];
    }
    std::vector<std::string> again = scratch.clear();
    std::sort(again.begin(), again.end());
    EXPECT_EQ(names, again);
}

} // namespace
