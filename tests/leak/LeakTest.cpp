// The in-process leak check: every golden case is converted inside this
// process, through the command's own steps (arguments, parsing every input,
// the stylesheet, printing), and afterwards the core allocation count must be
// back where it was before the run. Only the process-wide objects may stay:
// the standard streams and the shared empty String, made before the first
// measurement, and Reference::keys, which every reference leaves when it is
// destroyed.
//
// Between cases RunState::reset() puts the model's run-wide counters back,
// as a fresh process would have them.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <corvane.adt.std/Sequence.h>
#include <corvane.core/CRuntime.h>
#include <corvane.io/IO.h>
#include <corvane/String.h>
#include <velorin/RunState.h>

#include "Command.h"
#include "GoldenCase.h"
#include "ProcessWideObjects.h"
#include "TemporaryFolder.h"

using corvane::adt::std::Sequence;
using corvane::base::String;
using corvane::core::base::CRuntime_GetAllocationCount;

void PrintTo(const GoldenCase& goldenCase, std::ostream* out) {
    *out << goldenCase.caseFile << ":" << goldenCase.line << ": " << goldenCase.name;
}

namespace {

std::vector<std::string> caseFilesIn(const std::string& directory) {
    std::vector<std::string> names;
    if (DIR* folder = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name.size() > 6 && name.compare(name.size() - 6, 6, ".cases") == 0) {
                names.push_back(name);
            }
        }
        ::closedir(folder);
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<GoldenCase>& allCases() {
    static const std::vector<GoldenCase> cases =
        loadGoldenCases(VELORIN_E2E_CASES_DIR, caseFilesIn(VELORIN_E2E_CASES_DIR));
    return cases;
}

// A throw-away tree laid out like an installation, TOP/bin beside TOP/work,
// with work/ as the working directory while it lives, so that a case's
// "../share/css/velorin.css" lands where the converter looks for the
// installed stylesheet.
class InstallTree : public TemporaryFolder {
public:
    InstallTree() : TemporaryFolder("velorin-leak", "work") {
        makeDirectory(bin());
        enter();
    }

    std::string bin() const { return top() + "/bin"; }
};

// Standard input reads the file while it lives, from its start.
class StandardInputFrom {
public:
    explicit StandardInputFrom(const std::string& path) : saved(::dup(0)) {
        const int file = ::open(path.c_str(), O_RDONLY);
        ::dup2(file, 0);
        ::close(file);
        std::clearerr(stdin);
    }
    ~StandardInputFrom() {
        ::dup2(saved, 0);
        ::close(saved);
        std::clearerr(stdin);
    }
    StandardInputFrom(const StandardInputFrom&) = delete;
    StandardInputFrom& operator=(const StandardInputFrom&) = delete;

private:
    int saved;
};

bool namesAnOutputFile(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), "--out") != arguments.end();
}

// The conversion main() runs, step by step. Output goes to a file (the
// case's own --out, or one added here) so that nothing reaches this
// process's standard output.
void convertInProcess(const InstallTree& tree, const std::string& program,
                      std::vector<std::string> arguments) {
    if (!namesAnOutputFile(arguments)) {
        arguments.push_back("--out");
        arguments.push_back("leak-check-output");
    }
    std::vector<const char*> argv{program.c_str()};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    Sequence<String> files;
    VelorinArguments settings;
    Diagnostics diagnostics(program.c_str());
    // As the command does, a usage problem, --help or --version converts nothing.
    if (!parseArguments(static_cast<int>(argv.size()), argv.data(), files, settings) ||
        files.isEmpty() || settings.problem != UsageProblem::NONE ||
        (settings.isSafe() && settings.isTex()) || *settings.help != '\0' ||
        *settings.version != '\0') {
        return;
    }
    convertDocuments(settings, files, String(tree.bin().c_str()), diagnostics);
}

class LeakCheck : public testing::TestWithParam<GoldenCase> {
protected:
    static void SetUpTestSuite() { makeProcessWideObjects(); }
};

TEST_P(LeakCheck, ConversionGivesBackEveryCountedAllocation) {
    const GoldenCase& goldenCase = GetParam();
    ASSERT_EQ("", goldenCase.loadError);
    for (const char* program : {"velorin2html", "velorin2tex"}) {
        SCOPED_TRACE(program);
        for (const GoldenRun& run : goldenCase.runs) {
            InstallTree tree;
            placeInputs(goldenCase, tree);
            // A file outside work/, for what the run reads on standard input.
            StandardInputFrom input(tree.writeFile("../stdin", goldenCase.standardInput));
            const std::int64_t before = CRuntime_GetAllocationCount();
            convertInProcess(tree, tree.bin() + "/" + program, run.arguments);
            velorin::RunState::reset();
            EXPECT_EQ(before, CRuntime_GetAllocationCount()) << "counted blocks left behind";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GoldenCases, LeakCheck, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             return testNameOf(info.param);
                         });

} // namespace
