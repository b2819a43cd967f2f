// Allocation failure, swept: the whole command converts a document that holds
// every kind of block, once with no failure and then once for each
// allocation n, making the n-th fail: of the core's counted allocator in one
// sweep, of the C++ heap (operator new) in the other. Every run must end either as the run
// without failure did (same status, page and messages: the failure was
// answered and got round) or with "PROG: out of memory", status 1 and the
// earlier page left as it was; never with a signal, and always with every
// counted block and every object given back. The sweep ends at the first n
// that the run no longer reaches.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <corvane.core/CRuntime.h>
#include <corvane.io/IO.h>
#include <corvane/String.h>
#include <velorin/RunState.h>

#include "AllocationSweep.h"
#include "Command.h"
#include "FailingHeap.h"
#include "ProcessWideObjects.h"
#include "TemporaryFolder.h"

namespace {

const FailingAllocator HEAP{"heap", failHeapRequest, heapFailureMade};

const char* const DOCUMENT = "-The Title\n"
                             "--An Author\n"
                             "\n"
                             ". First section\n"
                             "\n"
                             "A paragraph with /emphasis/, *bold* and _underline_, citing [one].\n"
                             "\tA second paragraph, \"quoted\", with & and 50% [one,two].\n"
                             "\n"
                             ".. A subsection\n"
                             "\n"
                             "o a bullet item\n"
                             "o another, /slanted/\n"
                             "\n"
                             "1) a numbered item\n"
                             "# the next one\n"
                             "\n"
                             ", Unnumbered\n"
                             "\n"
                             "~\n"
                             "verbatim <text> & more\n"
                             "~\n"
                             "~html\n"
                             "<p>raw html</p>\n"
                             "~\n"
                             "~latex\n"
                             "\\relax\n"
                             "~\n"
                             "@\n"
                             "a margin note\n"
                             "@\n"
                             "!\n"
                             "a comment\n"
                             "!\n"
                             "|\n"
                             "a quotation\n"
                             "|\n"
                             "\n"
                             "[one] The first reference,\n"
                             "continued.\n"
                             "\n"
                             "[two] The second reference.\n";

const char* const STYLESHEET = "body { margin: 0 }\np { color: black }\n";
const char* const EARLIER_PAGE = "the page of an earlier run\n";

struct Outcome {
    bool failureMade = false;
    int status = -1;
    std::string page;
    std::string errors;
    std::vector<std::string> strayFiles;
};

// A folder holding the document and the stylesheet, with an earlier page in
// place, in which one run at a time converts with standard error captured.
class Workspace {
public:
    Workspace() {
        folder.writeFile("doc.vel", DOCUMENT);
        folder.writeFile("s.css", STYLESHEET);
    }

    // With the point armed during the command alone; with no point, no
    // request fails.
    Outcome run(const std::string& program, const std::string& suffix, FailurePoint* point) const {
        const std::string page = folder.writeFile("page." + suffix, EARLIER_PAGE);
        const std::string doc = folder.at("doc.vel");
        const std::string style = folder.at("s.css");
        const std::string out = folder.at("page");
        const char* argv[] = {program.c_str(), doc.c_str(), "--style",
                              style.c_str(),   "--out",     out.c_str()};
        Outcome outcome;
        const std::string captured = folder.at("errors");
        outcome.status = runWithErrorsCaptured(sizeof argv / sizeof *argv, argv, captured, point,
                                               outcome.failureMade);
        outcome.errors = readFile(captured);
        outcome.page = readFile(page);
        outcome.strayFiles = strayFiles();
        return outcome;
    }

private:
    static int runWithErrorsCaptured(int argc, const char* const* argv, const std::string& captured,
                                     FailurePoint* point, bool& failureMade) {
        std::fflush(stderr);
        const int saved = ::dup(2);
        const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 2);
        ::close(file);
        if (point != nullptr) {
            point->arm();
        }
        const int status = runVelorinCommand(argc, argv);
        failureMade = point != nullptr && point->disarm();
        corvane::io::IO::err()->flush();
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        return status;
    }

    // Anything beside the inputs, the page and the captured messages, such as
    // a temporary file that a failed run did not take away.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> names;
        for (const std::string& name : folder.list()) {
            if (name != "doc.vel" && name != "s.css" && name.compare(0, 5, "page.") != 0 &&
                name != "errors") {
                names.push_back(name);
            }
        }
        return names;
    }

    TemporaryFolder folder{"velorin-oom"};
};

struct Sweep {
    const FailingAllocator* allocator;
    const char* program;
    const char* suffix;
};

class AllocationFailure : public testing::TestWithParam<Sweep> {
protected:
    static void SetUpTestSuite() {
        makeProcessWideObjects();
        corvane::Object::startTest();
    }
    static void TearDownTestSuite() { corvane::Object::stopTest(); }
};

TEST_P(AllocationFailure, EveryFailedAllocationEndsInTheMessageOrTheSamePage) {
    const Sweep sweep = GetParam();
    const std::string program = std::string("/nowhere/bin/") + sweep.program;
    const std::string message = std::string(sweep.program) + ": out of memory\n";
    Workspace workspace;
    const Outcome expected = workspace.run(program, sweep.suffix, nullptr);
    velorin::RunState::reset();
    ASSERT_EQ(0, expected.status) << expected.errors;
    ASSERT_NE(EARLIER_PAGE, expected.page);

    int failedRuns = 0;
    const std::int64_t runs = sweepAllocationFailures(
        [&](FailurePoint& point) {
            const std::int64_t objects = corvane::Object::getObjectCount();
            const Outcome outcome = workspace.run(program, sweep.suffix, &point);
            velorin::RunState::reset();
            EXPECT_EQ(objects, corvane::Object::getObjectCount()) << "objects left behind";
            EXPECT_EQ(std::vector<std::string>{}, outcome.strayFiles);
            if (!outcome.failureMade) {
                EXPECT_EQ(expected.status, outcome.status);
                EXPECT_EQ(expected.page, outcome.page);
            } else if (outcome.status == 0) {
                EXPECT_EQ(expected.page, outcome.page);
                EXPECT_EQ(expected.errors, outcome.errors);
            } else {
                ++failedRuns;
                EXPECT_EQ(1, outcome.status) << outcome.errors;
                EXPECT_EQ(EARLIER_PAGE, outcome.page) << "a failed run replaced the page";
                ASSERT_GE(outcome.errors.size(), message.size()) << outcome.errors;
                EXPECT_EQ(message, outcome.errors.substr(outcome.errors.size() - message.size()));
            }
        },
        *sweep.allocator);
    // The first request that the run no longer reaches.
    const std::int64_t n = runs + 1;
    RecordProperty("allocations", std::to_string(n - 1));
    RecordProperty("outOfMemoryRuns", failedRuns);
    // The conversion allocates through both throughout, so most failures
    // cannot be got round.
    EXPECT_GT(n, 100);
    EXPECT_GT(failedRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, AllocationFailure,
                         testing::Values(Sweep{&COUNTED_ALLOCATOR, "velorin2html", "html"},
                                         Sweep{&COUNTED_ALLOCATOR, "velorin2tex", "tex"},
                                         Sweep{&HEAP, "velorin2html", "html"},
                                         Sweep{&HEAP, "velorin2tex", "tex"}),
                         [](const testing::TestParamInfo<Sweep>& info) {
                             return std::string(info.param.allocator->name) + "_" +
                                    info.param.suffix;
                         });

} // namespace
