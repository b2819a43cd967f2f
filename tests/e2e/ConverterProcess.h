// ConverterProcess: runs the converter for real, in a throw-away install tree,
// and collects what it printed and left behind.
//
// Each ConverterSandbox is a fresh folder ROOT/tree laid out like an
// installation: bin/velorin2html (a copy of the built executable),
// bin/velorin2tex (a symbolic link to it) and work/, the working directory of
// the run. Nothing else is there, so the converter finds no stylesheet unless
// a case puts one at ../share/css/velorin.css (the installed place) or
// ../../resources/css/velorin.css (the build-tree place), relative to work/.
// The destructor removes the whole folder.
#ifndef VELORIN_TESTS_E2E_CONVERTERPROCESS_H
#define VELORIN_TESTS_E2E_CONVERTERPROCESS_H

#include <string>
#include <vector>

struct ProcessResult {
    std::string standardOutput;
    std::string standardError;
    // The exit status, or -1 when the process ended by a signal.
    int status = -1;
    // How the process ended, for messages: "exit 0", "signal 6".
    std::string ending;
};

class ConverterSandbox {
public:
    // executable: the built velorin2html, copied once per test process.
    explicit ConverterSandbox(const std::string& executable);
    ~ConverterSandbox();
    ConverterSandbox(const ConverterSandbox&) = delete;
    ConverterSandbox& operator=(const ConverterSandbox&) = delete;

    const std::string& binDirectory() const { return bin; }
    const std::string& workDirectory() const { return work; }

    // Creates the file (and its folders) at path, relative to work/.
    void writeFile(const std::string& path, const std::string& text) const;
    void makeDirectory(const std::string& path) const;
    // A symbolic link at path, relative to work/, to target as written.
    void makeLink(const std::string& path, const std::string& target) const;

    // Starts bin/PROGRAM with the arguments in work/. argv0 replaces the
    // program's own path as argument 0 when given; pathVariable replaces
    // PATH when given; stdoutTo, when not empty, receives standard output
    // instead of the captured file; standardInput is what standard input
    // holds. Ends a run that takes longer than a minute.
    ProcessResult run(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string* argv0, const std::string* pathVariable,
                      const std::string& stdoutTo, const std::string& standardInput = "") const;

    // Every file and folder below work/, relative to it, sorted; folders end
    // with "/".
    std::vector<std::string> listWork() const;

private:
    std::string root;
    std::string bin;
    std::string work;
};

// Reads a whole file; throws std::runtime_error when it cannot.
std::string readWholeFile(const std::string& path);

// Makes a fresh folder under the system's temporary folder; the caller
// removes it with removeTree.
std::string makeTemporaryFolder(const std::string& prefix);
void removeTree(const std::string& path);

#endif
