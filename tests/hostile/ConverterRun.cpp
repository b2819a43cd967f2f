// ConverterRun: the process side of the hostile-input tests.
#include "ConverterRun.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// Far beyond what any case needs, even under the sanitizers; a run still
// going then is taken as a hang.
constexpr auto HANG_LIMIT = std::chrono::minutes(5);

// An unset or empty TMPDIR falls back to /tmp. The caller owns the new folder and must remove it.
std::string temporaryRoot() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/velorin-hostile-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder: " +
                                 std::string(std::strerror(errno)));
    }
    return name.data();
}

// Callback for nftw: remove deletes files and empty directories alike, and a nonzero result ends
// the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream bytes;
    // For an empty file this insertion sets the fail bit of bytes, but str() still returns the
    // empty string, so only a failed open throws.
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs in the child between fork and exec: only system calls from here on.
[[noreturn]] void startChild(const std::string& folder, const std::string& program,
                             const std::vector<std::string>& arguments, StandardOutput output,
                             const std::string& outFile, const std::string& errFile) {
    // The array only borrows the strings' memory, which stays valid until execv replaces the
    // process. The program path serves as argument zero.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // Relative arguments resolve inside the folder from here on, and so would a relative program
    // path. Status 126 marks a failed set-up and 127 a failed execv; _exit avoids running the exit
    // handlers and flushing the buffers inherited from the test process.
    if (::chdir(folder.c_str()) != 0) {
        ::_exit(126);
    }
    int input = ::open("/dev/null", O_RDONLY);
    // Every run of one folder uses the same file, so it is truncated to keep an earlier run's
    // messages out.
    int error = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (input < 0 || error < 0 || ::dup2(input, 0) < 0 || ::dup2(error, 2) < 0) {
        ::_exit(126);
    }
    // With descriptor 1 closed and 0 and 2 in use, the first file the program opens receives
    // number 1, the one standard output normally has.
    if (output == StandardOutput::Closed) {
        ::close(1);
    } else {
        // Writes to /dev/full fail as on a full disk, which exercises the program's handling of
        // output errors.
        int sink = output == StandardOutput::DevFull
                       ? ::open("/dev/full", O_WRONLY)
                       : ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (sink < 0 || ::dup2(sink, 1) < 0) {
            ::_exit(126);
        }
        ::close(sink);
    }
    ::close(input);
    ::close(error);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

std::string endingOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return "exit " + std::to_string(WEXITSTATUS(waitStatus));
    }
    if (WIFSIGNALED(waitStatus)) {
        return "signal " + std::to_string(WTERMSIG(waitStatus));
    }
    return "unknown ending";
}

} // namespace

// The work folder sits one level below the temporary one, so the captured output and error files
// can lie beside it and never show up in list() or snapshot().
ConverterFolder::ConverterFolder() : root(temporaryRoot() + "/work") {
    if (::mkdir(root.c_str(), 0700) != 0) {
        throw std::runtime_error("cannot make " + root);
    }
}

ConverterFolder::~ConverterFolder() {
    // Cutting the last component turns ".../velorin-hostile-ab12cd/work" into the temporary folder
    // itself. FTW_DEPTH visits the contents before their directory, which must be empty to be
    // removed, and FTW_PHYS keeps the walk from following links out of the tree.
    const std::string parent = root.substr(0, root.rfind('/'));
    ::nftw(parent.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string ConverterFolder::at(const std::string& name) const {
    return root + "/" + name;
}

void ConverterFolder::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(at(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed assertion leaves only this helper; the test is marked as failed but its body goes
    // on.
    ASSERT_TRUE(out.good()) << "cannot write " << at(name);
}

void ConverterFolder::makeDirectory(const std::string& name) const {
    ASSERT_EQ(0, ::mkdir(at(name).c_str(), 0700)) << "cannot make " << at(name);
}

void ConverterFolder::makeSymbolicLink(const std::string& name, const std::string& target) const {
    // The target is stored as given and need not exist, so dangling links can be made.
    ASSERT_EQ(0, ::symlink(target.c_str(), at(name).c_str())) << "cannot link " << at(name);
}

bool ConverterFolder::exists(const std::string& name) const {
    struct stat status;
    // lstat looks at the entry itself, so a dangling link counts as existing; in isDirectory a
    // link to a directory does not count as one.
    return ::lstat(at(name).c_str(), &status) == 0;
}

bool ConverterFolder::isDirectory(const std::string& name) const {
    struct stat status;
    return ::lstat(at(name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Turns the exception into a test failure and returns empty text, so the calling test continues.
std::string ConverterFolder::readFile(const std::string& name) const {
    try {
        return readWhole(at(name));
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
        return "";
    }
}

std::vector<std::string> ConverterFolder::list() const {
    std::vector<std::string> names;
    if (DIR* folder = ::opendir(root.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(folder);
    }
    // readdir gives no fixed order; sorting makes listings comparable. Subdirectories are named
    // but not entered.
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, std::string> ConverterFolder::snapshot() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : list()) {
        struct stat status;
        // Skips directories, links and special files, as opening a FIFO could block for ever, and
        // files without read permission, on which readWhole would throw.
        if (::lstat(at(name).c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(at(name).c_str(), R_OK) == 0) {
            files[name] = readWhole(at(name));
        }
    }
    return files;
}

RunOutcome ConverterFolder::run(const std::string& program,
                                const std::vector<std::string>& arguments,
                                StandardOutput output) const {
    const std::string parent = root.substr(0, root.rfind('/'));
    const std::string outFile = parent + "/standard-output";
    const std::string errFile = parent + "/standard-error";
    RunOutcome outcome;
    const pid_t child = ::fork();
    if (child < 0) {
        outcome.ending = "cannot fork";
        return outcome;
    }
    if (child == 0) {
        startChild(root, program, arguments, output, outFile, errFile);
    }
    // The steady clock keeps the limit independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + HANG_LIMIT;
    int waitStatus = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop polls about every 5
    // ms until it ends or the deadline passes.
    while ((ended = ::waitpid(child, &waitStatus, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // After the kill, a blocking wait collects the child, so no zombie remains and its output
    // files no longer change when they are read below.
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &waitStatus, 0);
        outcome.ending = "hang";
    } else {
        outcome.ending = endingOf(waitStatus);
        // Only a normal exit sets the status; after a signal or a hang it keeps its initial value,
        // and ending tells what happened.
        if (WIFEXITED(waitStatus)) {
            outcome.status = WEXITSTATUS(waitStatus);
        }
    }
    outcome.standardError = readWhole(errFile);
    // The other modes don't write outFile, so it may be absent or hold the text of an earlier run.
    if (output == StandardOutput::Captured) {
        outcome.standardOutput = readWhole(outFile);
    }
    return outcome;
}

std::string velorin2html() {
    return VELORIN2HTML_EXECUTABLE;
}

std::string velorin2tex() {
    const std::string html = VELORIN2HTML_EXECUTABLE;
    // Expects both programs in one folder: "/b/bin/velorin2html" gives "/b/bin/velorin2tex". The
    // configured path must contain a slash.
    return html.substr(0, html.rfind('/')) + "/velorin2tex";
}
