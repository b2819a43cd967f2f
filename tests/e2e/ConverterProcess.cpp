// Runs the converter in a sandbox install tree (see ConverterProcess.h).
#include "ConverterProcess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Builds a throw-away install tree and runs the converter in it as a child process, with plain
// files in place of pipes for the three standard streams. The sandbox constructor links one staged
// executable into the tree; run then forks, the child redirects its streams and replaces itself
// with the converter, and the parent waits and reads the files back. Sandboxes in a test process
// share the staged executable. Runs of one sandbox reuse the same stream files, so they have to
// follow one another.
const unsigned RUN_TIME_LIMIT_SECONDS = 60;

// One private copy of the executable per test process, which every sandbox
// links to: copying it for each run would cost more than the run.
struct StagedExecutable {
    // Has to stay declared before path: members are initialised in this order, and path is built
    // from folder.
    std::string folder;
    std::string path;

    explicit StagedExecutable(const std::string& executable)
        : folder(makeTemporaryFolder("velorin-e2e-exe")), path(folder + "/velorin2html") {
        fs::copy_file(executable, path);
        // Replaces the mode outright, so the copy is executable (0755) whatever mode the source
        // file had.
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    ~StagedExecutable() { removeTree(folder); }
};

const std::string& stagedExecutable(const std::string& executable) {
    // Created on the first call and kept until the process exits. Later calls return the same copy
    // even if they pass another executable.
    static const StagedExecutable staged(executable);
    return staged.path;
}

void writeBytes(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // This catches a failed open too, because the stream's error state persists through the write.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The child's side of run(): never returns.
[[noreturn]] void execConverter(const std::string& work, const std::string& executable,
                                const std::vector<std::string>& argv,
                                const std::string* pathVariable, const std::string& stdoutFile,
                                const std::string& stderrFile, const std::string& stdinFile) {
    // The files are opened before chdir, so a relative stdoutTo is resolved from the test's own
    // working directory and not from work/.
    int in = ::open(stdinFile.c_str(), O_RDONLY);
    int out = ::open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child leaves through _exit, which skips static destructors. A normal exit would run
    // ~StagedExecutable in the child and delete the executable that the parent still needs.
    if (in < 0 || out < 0 || err < 0 || ::chdir(work.c_str()) != 0 || ::dup2(in, 0) < 0 ||
        ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
        ::_exit(127);
    }
    ::close(in);
    ::close(out);
    ::close(err);
    if (pathVariable != nullptr) {
        ::setenv("PATH", pathVariable->c_str(), 1);
    }
    // execv wants an array of char pointers closed by a null pointer. The pointers refer to the
    // strings in argv, which therefore have to stay alive and unchanged until the exec.
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    ::alarm(RUN_TIME_LIMIT_SECONDS);
    ::execv(executable.c_str(), arguments.data());
    ::_exit(127);
}

// Turns a wait status into text for messages: exit code 1 gives "exit 1". A run stopped by the
// time limit ends by SIGALRM, on Linux "signal 14 (Alarm clock)".
std::string endingOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return "exit " + std::to_string(WEXITSTATUS(waitStatus));
    }
    if (WIFSIGNALED(waitStatus)) {
        return "signal " + std::to_string(WTERMSIG(waitStatus)) + " (" +
               ::strsignal(WTERMSIG(waitStatus)) + ")";
    }
    return "unknown end " + std::to_string(waitStatus);
}

} // namespace

std::string makeTemporaryFolder(const std::string& prefix) {
    std::string pattern = fs::temp_directory_path().string() + "/" + prefix + "-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer with a closing
    // zero byte and not the string itself.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    }
    return name.data();
}

void removeTree(const std::string& path) {
    // Destructors call this function, and an exception leaving a destructor would end the test
    // process, so errors are dropped.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail state of text, but str() still returns the
    // empty string, so that is not an error.
    text << in.rdbuf();
    return text.str();
}

ConverterSandbox::ConverterSandbox(const std::string& executable)
    : root(makeTemporaryFolder("velorin-e2e")), bin(root + "/tree/bin"), work(root + "/tree/work") {
    fs::create_directories(bin);
    fs::create_directories(work);
    // A hard link needs both names on one file system; both folders are made under the system's
    // temporary folder.
    fs::create_hard_link(stagedExecutable(executable), bin + "/velorin2html");
    // The target is a bare name, resolved from the link's own folder, so it leads to the
    // executable beside it.
    fs::create_symlink("velorin2html", bin + "/velorin2tex");
}

ConverterSandbox::~ConverterSandbox() {
    removeTree(root);
}

void ConverterSandbox::writeFile(const std::string& path, const std::string& text) const {
    // The path has to be relative: joining an absolute path with "/" would discard work and write
    // outside the sandbox.
    fs::path full = fs::path(work) / path;
    fs::create_directories(full.parent_path());
    writeBytes(full.string(), text);
}

void ConverterSandbox::makeDirectory(const std::string& path) const {
    fs::create_directories(fs::path(work) / path);
}

void ConverterSandbox::makeLink(const std::string& path, const std::string& target) const {
    fs::path full = fs::path(work) / path;
    fs::create_directories(full.parent_path());
    // The target is not checked, so a link to nothing can be made. A relative target counts from
    // the link's folder, not from work/.
    fs::create_symlink(target, full);
}

ProcessResult ConverterSandbox::run(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::string* argv0, const std::string* pathVariable,
                                    const std::string& stdoutTo,
                                    const std::string& standardInput) const {
    // The program is started by this full path whatever argv0 and pathVariable hold; those two
    // change what the program sees, not which file runs.
    std::string executable = bin + "/" + program;
    std::string stdinFile = root + "/stdin";
    writeBytes(stdinFile, standardInput);
    std::string stdoutFile = stdoutTo.empty() ? root + "/stdout" : stdoutTo;
    std::string stderrFile = root + "/stderr";
    std::vector<std::string> argv{argv0 != nullptr ? *argv0 : executable};
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        execConverter(work, executable, argv, pathVariable, stdoutFile, stderrFile, stdinFile);
    }
    int waitStatus = 0;
    // A signal that arrives in the test process can interrupt the wait, which is then simply
    // started again.
    while (::waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    ProcessResult result;
    // Output sent to stdoutTo is not read back; the caller has to look there itself.
    result.standardOutput = stdoutTo.empty() ? readWholeFile(stdoutFile) : "";
    result.standardError = readWholeFile(stderrFile);
    result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    result.ending = endingOf(waitStatus);
    return result;
}

std::vector<std::string> ConverterSandbox::listWork() const {
    std::vector<std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(work)) {
        // Lexically: fs::relative would follow a link to its target.
        std::string relative = entry.path().lexically_relative(work).string();
        // The iterator does not descend into linked folders, but is_directory follows links, so a
        // link to a folder is listed with "/" and without its contents.
        entries.push_back(entry.is_directory() ? relative + "/" : relative);
    }
    // Directory iteration has no fixed order, so sorting is what makes the list comparable.
    std::sort(entries.begin(), entries.end());
    return entries;
}
