// The golden cases: every case of the case files runs the real converter and
// compares its standard output, standard error, exit status and the files it
// leaves, byte for byte. A new case is one more entry in a case file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "GoldenConversion.h"

// What gtest shows of a case when a test fails.
void PrintTo(const GoldenCase& goldenCase, std::ostream* out) {
    *out << goldenCase.caseFile << ":" << goldenCase.line << ": " << goldenCase.name;
}

namespace {

// Splits the comma-separated build setting: "a.cases,b.cases" gives two names in that order, an
// empty setting gives none, and a comma at the very end adds no empty name.
std::vector<std::string> caseFileNames() {
    std::vector<std::string> names;
    std::istringstream list(VELORIN_E2E_CASE_FILES);
    std::string name;
    while (std::getline(list, name, ',')) {
        names.push_back(name);
    }
    return names;
}

// The function-local static loads the case files on the first call only; later calls return a
// reference to the same vector, which lives until the program ends.
const std::vector<GoldenCase>& allCases() {
    static const std::vector<GoldenCase> cases =
        loadGoldenCases(VELORIN_E2E_CASES_DIR, caseFileNames());
    return cases;
}

// Shows control characters and bytes above 127, so that a failing comparison
// says which invisible byte differs.
std::string visible(const std::string& text) {
    std::string shown;
    // The loop variable must be unsigned: with a signed char the byte 0xe9 would be negative, and
    // %02x would print it as ffffffe9 instead of e9.
    for (unsigned char c : text) {
        // A line feed is shown as \n and also kept as a real break, so a failure message still
        // reads line by line.
        if (c == '\n') {
            shown += "\\n\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c < 32 || c > 126) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            shown += code;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

// Builds the listing the working directory must have after the run. The set sorts the entries and
// merges duplicates, such as a folder shared by two inputs or an input that is also an expected
// file.
std::vector<std::string> expectedListing(const GoldenCase& goldenCase, const GoldenRun& run) {
    std::set<std::string> entries;
    auto addWithParents = [&entries](const std::string& path, bool directory) {
        // Such a path lies outside the working directory, so it can't appear in its listing.
        if (path.rfind("../", 0) == 0) {
            return;
        }
        std::string prefix;
        std::istringstream parts(path);
        std::string part;
        std::vector<std::string> components;
        while (std::getline(parts, part, '/')) {
            components.push_back(part);
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            prefix += components[i];
            bool last = i + 1 == components.size();
            // Folders carry a trailing slash: the file "a/b.txt" yields "a/" and "a/b.txt", while
            // the directory "a/b" yields "a/" and "a/b/".
            entries.insert(last && !directory ? prefix : prefix + "/");
            prefix += "/";
        }
    };
    for (const NamedText& input : goldenCase.inputs) {
        addWithParents(input.path, false);
    }
    for (const std::string& directory : goldenCase.directories) {
        addWithParents(directory, true);
    }
    // A link is listed under its own name without a slash, whatever its target is.
    for (const NamedText& link : goldenCase.links) {
        addWithParents(link.path, false);
    }
    for (const NamedText& file : run.expectedFiles) {
        addWithParents(file.path, false);
    }
    return {entries.begin(), entries.end()};
}

// With VELORIN_GOLDEN_ACTUAL naming a folder, every run also leaves there
// what it wrote, as CASEFILE.LINE.LABEL.{stdout,stderr,status} ($BIN put
// back for the executable's folder), for update_cases.py to write into the
// case files when a change of the output is meant.
void dumpActual(const GoldenCase& goldenCase, const GoldenRun& run, const RunOutcome& result,
                const std::string& bin) {
    const char* folder = std::getenv("VELORIN_GOLDEN_ACTUAL");
    if (folder == nullptr || *folder == '\0') {
        return;
    }
    std::string errors = result.standardError;
    for (std::size_t at = errors.find(bin); !bin.empty() && at != std::string::npos;
         at = errors.find(bin, at)) {
        errors.replace(at, bin.size(), "$BIN");
    }
    const std::string stem = std::string(folder) + "/" + goldenCase.caseFile + "." +
                             std::to_string(goldenCase.line) + "." + run.label;
    const std::pair<const char*, std::string> parts[] = {
        {".stdout", result.standardOutput},
        {".stderr", errors},
        {".status", std::to_string(result.status)}};
    for (const auto& part : parts) {
        std::ofstream(stem + part.first, std::ios::binary) << part.second;
    }
}

void checkRun(const GoldenCase& goldenCase, const GoldenRun& run) {
    SCOPED_TRACE(goldenCase.caseFile + ":" + std::to_string(goldenCase.line) + ": " +
                 goldenCase.name + " [" + run.label + "]");
    const GoldenConversion conversion(velorin2html(), goldenCase, run);
    const ConverterFolder& folder = conversion.folder();
    const std::string& bin = conversion.bin();
    const RunOutcome& result = conversion.outcome();

    dumpActual(goldenCase, run, result, bin);
    EXPECT_EQ(visible(run.expectedStdout), visible(result.standardOutput)) << "standard output";
    EXPECT_EQ(visible(expandBin(run.expectedStderr, bin)), visible(result.standardError))
        << "standard error";
    EXPECT_EQ(run.expectedStatus, result.status) << "the converter ended by " << result.ending;
    for (const NamedText& file : run.expectedFiles) {
        if (!folder.exists(file.path)) {
            ADD_FAILURE() << "no output file " << file.path;
            continue;
        }
        const std::string written = folder.readFile(file.path);
        EXPECT_EQ(visible(file.text), visible(written)) << "file " << file.path;
    }
    EXPECT_EQ(expectedListing(goldenCase, run), folder.listAll())
        << "the working directory holds other files than the inputs and the expected output";
}

class GoldenTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, ConvertsAsWritten) {
    const GoldenCase& goldenCase = GetParam();
    // Stops before the loop, since a case that failed to load and has no runs would otherwise pass
    // with nothing checked.
    ASSERT_EQ("", goldenCase.loadError);
    for (const GoldenRun& run : goldenCase.runs) {
        checkRun(goldenCase, run);
    }
}

// Test names must be unique within the suite, yet "a b" and "a-b" in one case file both become
// "a_b", so case names must differ in more than their punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             return testNameOf(info.param);
                         });

} // namespace
