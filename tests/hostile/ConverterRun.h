// ConverterRun: starts the built converter as a separate process in a
// throw-away working folder, with its standard output captured, closed or
// sent to a device, and collects how it ended.
//
// Standard output is captured into a file of the folder (some runs print
// tens of megabytes), standard error into memory. A run that has not ended
// after the time limit is killed and reported as a hang. Every regular file
// the case put into the folder is remembered before the run, so a test can
// check that the run modified none of them.
#ifndef VELORIN_TESTS_HOSTILE_CONVERTERRUN_H
#define VELORIN_TESTS_HOSTILE_CONVERTERRUN_H

#include <map>
#include <string>
#include <vector>

enum class StandardOutput { Captured, Closed, DevFull };

struct RunOutcome {
    // The exit status; -1 when the process ended by a signal or was killed.
    int status = -1;
    // How the process ended, for messages: "exit 1", "signal 11", "hang".
    std::string ending;
    std::string standardError;
    // Empty unless standard output was captured.
    std::string standardOutput;
};

class ConverterFolder {
public:
    ConverterFolder();
    ~ConverterFolder();
    ConverterFolder(const ConverterFolder&) = delete;
    ConverterFolder& operator=(const ConverterFolder&) = delete;

    // The working folder of the runs.
    const std::string& path() const { return root; }
    // path() + "/" + name.
    std::string at(const std::string& name) const;

    void writeFile(const std::string& name, const std::string& bytes) const;
    void makeDirectory(const std::string& name) const;
    void makeSymbolicLink(const std::string& name, const std::string& target) const;
    bool exists(const std::string& name) const;
    bool isDirectory(const std::string& name) const;
    // The whole file; fails the test when it cannot be read.
    std::string readFile(const std::string& name) const;
    // Names directly in the folder, sorted.
    std::vector<std::string> list() const;

    // Runs the converter (argument 0 is `program`, the path of the built
    // velorin2html or the velorin2tex link beside it) in the folder.
    RunOutcome run(const std::string& program, const std::vector<std::string>& arguments,
                   StandardOutput output) const;

    // The regular files in the folder and their bytes, taken before a run.
    std::map<std::string, std::string> snapshot() const;

private:
    std::string root;
};

// The built executable and the velorin2tex link beside it.
std::string velorin2html();
std::string velorin2tex();

#endif
