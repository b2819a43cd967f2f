// GoldenConversion: one run of a golden case, made as the golden tests make
// it: in a fresh ConverterFolder laid out as an installation of the given
// executable, with the case's inputs, folders and links in place, and the
// run's program, arguments, argument 0, PATH ($BIN standing for the
// installed bin folder), standard input and standard output. The folder
// lives as long as the conversion, for the caller to read what the run left.
#ifndef VELORIN_TESTS_SUPPORT_GOLDENCONVERSION_H
#define VELORIN_TESTS_SUPPORT_GOLDENCONVERSION_H

#include <string>

#include "ConverterRun.h"
#include "GoldenCase.h"

// The text with every "$BIN" replaced by bin.
inline std::string expandBin(const std::string& text, const std::string& bin) {
    std::string expanded = text;
    const std::string mark = "$BIN";
    for (std::size_t at = expanded.find(mark); at != std::string::npos;
         at = expanded.find(mark, at)) {
        expanded.replace(at, mark.size(), bin);
        at += bin.size();
    }
    return expanded;
}

class GoldenConversion {
public:
    GoldenConversion(const std::string& executable, const GoldenCase& goldenCase,
                     const GoldenRun& run)
        : bin_(folder_.installConverter(executable)) {
        placeInputs(goldenCase, folder_);
        RunOptions options(run.stdoutTo.empty() ? StandardOutput::Captured : StandardOutput::File);
        options.outputFile = run.stdoutTo;
        options.standardInput = goldenCase.standardInput;
        if (run.hasArgv0) {
            options.argv0 = run.argv0;
        }
        if (run.hasPath) {
            options.pathVariable = expandBin(run.path, bin_);
        }
        outcome_ = folder_.run(bin_ + "/" + run.program, run.arguments, options);
    }

    const ConverterFolder& folder() const { return folder_; }
    // The installed bin folder.
    const std::string& bin() const { return bin_; }
    const RunOutcome& outcome() const { return outcome_; }

private:
    ConverterFolder folder_{"velorin-golden"};
    std::string bin_;
    RunOutcome outcome_;
};

#endif
