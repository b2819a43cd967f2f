// golden_pages: runs every golden case the way the golden tests do and keeps
// the HTML it produced, for the page checkers to read in one batch.
//
//   golden_pages VELORIN2HTML CASES_DIR OUT_DIR
//
// Reads every *.cases file of CASES_DIR (in name order) with the golden
// tests' own reader, runs each velorin2html run of each case in a fresh
// sandbox and writes, for every output that is HTML (standard output, and
// each file the run left that was not an input), OUT_DIR/N.html with the
// bytes as written. An output is HTML when its first character is '<': the
// converter's pages and fragments start with a tag, its LaTeX, help and
// version texts do not. A case whose source holds a raw HTML block (a line
// starting with "~html") is not run: its page holds whatever the writer put
// there.
//
// OUT_DIR/pages.tsv lists one output a line, tab-separated: the file name
// (or "-" for a case left out), the case file and line, the case name, and
// where the output came from ("stdout", "file PATH") or why the case was left
// out. Exits 0 when every case was read, 1 when a case file could not be.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GoldenConversion.h"

namespace fs = std::filesystem;

namespace {

bool holdsRawHtmlBlock(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 5, "~html") == 0) {
            return true;
        }
    }
    return false;
}

bool sourceHoldsRawHtml(const GoldenCase& goldenCase) {
    if (holdsRawHtmlBlock(goldenCase.standardInput)) {
        return true;
    }
    return std::any_of(goldenCase.inputs.begin(), goldenCase.inputs.end(),
                       [](const NamedText& input) { return holdsRawHtmlBlock(input.text); });
}

bool isInput(const GoldenCase& goldenCase, const std::string& path) {
    return std::any_of(goldenCase.inputs.begin(), goldenCase.inputs.end(),
                       [&path](const NamedText& input) { return input.path == path; });
}

class PageWriter {
public:
    explicit PageWriter(const std::string& folder)
        : folder(folder), list(folder + "/pages.tsv", std::ios::binary) {
        if (!list) {
            throw std::runtime_error("cannot write " + folder + "/pages.tsv");
        }
    }

    void page(const GoldenCase& goldenCase, const std::string& from, const std::string& text) {
        std::string name = std::to_string(++count) + ".html";
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out << text;
        if (!out) {
            throw std::runtime_error("cannot write " + folder + "/" + name);
        }
        entry(name, goldenCase, from);
    }

    void leftOut(const GoldenCase& goldenCase, const std::string& why) {
        entry("-", goldenCase, why);
    }

    void finish() {
        list.close();
        if (!list) {
            throw std::runtime_error("cannot write " + folder + "/pages.tsv");
        }
    }

private:
    void entry(const std::string& name, const GoldenCase& goldenCase, const std::string& from) {
        list << name << '\t' << goldenCase.caseFile << ':' << goldenCase.line << '\t'
             << goldenCase.name << '\t' << from << '\n';
    }

    std::string folder;
    std::ofstream list;
    int count = 0;
};

void runCase(const std::string& converter, const GoldenCase& goldenCase, PageWriter& pages) {
    // A case with both an html expectation and expected files runs the same
    // command twice; each output is kept once.
    std::vector<std::pair<std::string, std::string>> kept;
    auto keep = [&](const std::string& from, const std::string& text) {
        if (text.compare(0, 1, "<") != 0 ||
            std::find(kept.begin(), kept.end(), std::make_pair(from, text)) != kept.end()) {
            return;
        }
        kept.emplace_back(from, text);
        pages.page(goldenCase, from, text);
    };
    for (const GoldenRun& run : goldenCase.runs) {
        if (run.program != "velorin2html") {
            continue;
        }
        const GoldenConversion conversion(converter, goldenCase, run);
        keep("stdout", conversion.outcome().standardOutput);
        for (const std::string& entry : conversion.folder().listAll()) {
            const std::string full = conversion.folder().at(entry);
            if (entry.back() == '/' || isInput(goldenCase, entry) || fs::is_symlink(full)) {
                continue;
            }
            keep("file " + entry, readFile(full));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: golden_pages VELORIN2HTML CASES_DIR OUT_DIR\n";
        return 2;
    }
    const std::string converter = argv[1];
    const std::string casesDirectory = argv[2];
    const std::string outDirectory = argv[3];
    try {
        std::vector<std::string> caseFiles;
        for (const fs::directory_entry& entry : fs::directory_iterator(casesDirectory)) {
            if (entry.path().extension() == ".cases") {
                caseFiles.push_back(entry.path().filename().string());
            }
        }
        std::sort(caseFiles.begin(), caseFiles.end());
        if (caseFiles.empty()) {
            std::cerr << "golden_pages: no .cases file in " << casesDirectory << "\n";
            return 1;
        }
        PageWriter pages(outDirectory);
        int unreadable = 0;
        for (const GoldenCase& goldenCase : loadGoldenCases(casesDirectory, caseFiles)) {
            if (!goldenCase.loadError.empty()) {
                std::cerr << "golden_pages: " << goldenCase.loadError << "\n";
                ++unreadable;
            } else if (sourceHoldsRawHtml(goldenCase)) {
                pages.leftOut(goldenCase, "left out: raw HTML block");
            } else {
                runCase(converter, goldenCase, pages);
            }
        }
        pages.finish();
        return unreadable == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "golden_pages: " << error.what() << "\n";
        return 1;
    }
}
