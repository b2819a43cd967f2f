// GoldenCase: one end-to-end case of the converter, read from a .cases file.
// The end-to-end tests run each case in the real converter, the leak tests
// convert each in-process; a test target that reads cases lists
// GoldenCase.cpp among its sources.
//
// A case file is plain text. Lines before the first case are the file's
// header: "# " comments, and optionally "::: args ..." giving the arguments of
// every case that names none. Each case starts with a line "=== name"; "# "
// lines right after it describe it; then come its sections, each opened by a
// line "::: kind words..." and holding the lines up to the next section or
// case (every line ends with a line feed, unless the section says noeol).
//
// Set-up sections:
//   ::: input [PATH]        a file the run finds, relative to its working
//                           directory (default input.vel); "../share/..." lies
//                           in the install tree beside the executable's bin
//   ::: directory PATH      a directory, for names that are not files
//   ::: link PATH TARGET    a symbolic link at PATH to TARGET
//   ::: stdin               the text on standard input (else it is empty)
//   ::: args WORDS          the arguments; 'single quotes' group a word
//   ::: program NAME        velorin2html (default) or velorin2tex
//   ::: argv0 TEXT          the program name the converter is started under
//   ::: path TEXT           the PATH it sees ($BIN is the executable's folder)
//   ::: stdout-to FILE      standard output goes to FILE instead (/dev/full)
// Expectations (an absent stderr means empty, an absent status means 0):
//   ::: html                standard output of velorin2html ARGS
//   ::: latex [body]        standard output of velorin2tex ARGS; with body,
//                           only what follows the default preamble (the
//                           article class, no options, no babel, no extra
//                           packages), from the line after \begin{document} on
//   ::: html-stderr, ::: latex-stderr, ::: stderr (both runs); $BIN in
//                           them is the executable's folder
//   ::: stdout              standard output of PROGRAM ARGS
//   ::: file PATH           a file the run must leave, with this content
//   ::: status N            the exit status of every run
// The words escaped and noeol after any text section decode {tab}, {cr} and
// {xHH} (the byte HH) in its lines, and drop its last line feed.
// In the latex, stdout and file sections a line that is exactly
// "{engine lines}" stands for the lines of engine-lines.tex in the cases'
// folder: the part of every LaTeX preamble that chooses by engine, spelled
// once.
//
// Empty lines after the last section of a case only separate it from the next
// case; inside a case, sections follow each other without blank lines.
//
// A case with html or latex runs once per format; any other case runs once.
// After each run the working directory must hold exactly the inputs, the
// directories and the expected files.
#ifndef VELORIN_TESTS_SUPPORT_GOLDENCASE_H
#define VELORIN_TESTS_SUPPORT_GOLDENCASE_H

#include <string>
#include <utility>
#include <vector>

#include "TemporaryFolder.h"

struct NamedText {
    std::string path;
    std::string text;
};

// One start of the converter and everything it must produce.
struct GoldenRun {
    std::string label;
    std::string program;
    std::string argv0;
    bool hasArgv0 = false;
    std::string path;
    bool hasPath = false;
    std::string stdoutTo;
    std::vector<std::string> arguments;
    std::string expectedStdout;
    std::string expectedStderr;
    int expectedStatus = 0;
    std::vector<NamedText> expectedFiles;
};

struct GoldenCase {
    std::string caseFile;
    std::string name;
    int line = 0;
    // Set when the case file could not be read as cases; the case then fails.
    std::string loadError;
    std::vector<NamedText> inputs;
    std::vector<std::string> directories;
    // Each link's path and its target.
    std::vector<NamedText> links;
    std::string standardInput;
    std::vector<GoldenRun> runs;
};

// Every case of the named files in directory, in file order.
std::vector<GoldenCase> loadGoldenCases(const std::string& directory,
                                        const std::vector<std::string>& caseFiles);

// Puts the case's inputs, directories and links into the folder its runs
// start in.
inline void placeInputs(const GoldenCase& goldenCase, const TemporaryFolder& folder) {
    for (const NamedText& input : goldenCase.inputs) {
        folder.writeFile(input.path, input.text);
    }
    for (const std::string& directory : goldenCase.directories) {
        folder.makeDirectory(directory);
    }
    for (const NamedText& link : goldenCase.links) {
        folder.makeSymbolicLink(link.path, link.text);
    }
}

// A name fit for a test: the file's stem, "__", the case name with every run
// of other characters than letters and digits turned into one "_".
std::string testNameOf(const GoldenCase& goldenCase);

#endif
