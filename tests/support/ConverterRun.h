// ConverterRun: runs the built converter for real, as a separate process in
// a throw-away folder, and collects how it ended and what it printed.
//
// A ConverterFolder is a TemporaryFolder whose path() is TOP/tree/work, the
// working directory of its runs. What a run reads on standard input and the
// standard output and error it captures are files of TOP, outside the
// working directory, so that they never show among the files a run leaves.
// installConverter(executable) lays TOP/tree out like an installation, for
// runs that must find nothing of the build tree.
//
// A run is started with execve and nothing else from the test but what the
// options ask (a limit of the file size, a last step before exec): standard
// input is /dev/null unless the options give its bytes, every signal has its
// default action and none is blocked, no core file is written (it would land
// among the files a run leaves), and the environment is the test's own (PATH
// replaced when the options say). A run still going after the options'
// time limit is killed and reported as a hang. A run that cannot be started
// ends as "cannot fork" with status -1.
#ifndef VELORIN_TESTS_SUPPORT_CONVERTERRUN_H
#define VELORIN_TESTS_SUPPORT_CONVERTERRUN_H

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TemporaryFolder.h"

extern char** environ;

// Where the converter's standard output goes: captured into RunOutcome,
// closed, /dev/full (every write fails with ENOSPC), or the options'
// outputFile (not captured).
enum class StandardOutput { Captured, Closed, DevFull, File };

// How a run is started, beyond its program and arguments. A StandardOutput
// stands for the options with that output and everything else as given here.
struct RunOptions {
    RunOptions(StandardOutput output = StandardOutput::Captured) : output(output) {}

    StandardOutput output;
    // With StandardOutput::File, the file standard output is opened on
    // (created or truncated), relative to the working directory.
    std::string outputFile;
    // Standard error closed instead of captured.
    bool standardErrorClosed = false;
    // The bytes standard input reads; /dev/null when not given.
    std::optional<std::string> standardInput;
    // Argument 0; the program's path when not given.
    std::optional<std::string> argv0;
    // No argument vector at all (argc 0), as a process may be started; the
    // arguments must then be none, and argv0 is not used.
    bool argumentVectorEmpty = false;
    // The value of PATH; the test's own when not given.
    std::optional<std::string> pathVariable;
    // The largest file the run may write, in bytes (ulimit -f); 0 for no
    // limit. Captured output is held to it too.
    rlim_t fileSizeLimit = 0;
    // Called in the child last before exec, when everything else is set up:
    // only system calls there. A false answer ends the child with status 125.
    bool (*beforeExec)() = nullptr;
    // Far beyond what any run needs, even under the sanitizers; a run still
    // going then is taken as a hang.
    std::chrono::seconds timeLimit = std::chrono::minutes(5);
};

struct RunOutcome {
    // The exit status; -1 when the process ended by a signal or was killed.
    int status = -1;
    // The signal that ended the process; 0 when it exited or hung.
    int signal = 0;
    // How the process ended, for messages: "exit 1", "signal 15 (Terminated)",
    // "hang".
    std::string ending;
    // Empty when standard error was closed.
    std::string standardError;
    // Empty unless standard output was captured.
    std::string standardOutput;

    bool exited() const { return status >= 0; }
};

#ifdef VELORIN2HTML_EXECUTABLE
// The built executable and the velorin2tex link beside it, in a test target
// that names the executable (VELORIN2HTML_EXECUTABLE).
inline std::string velorin2html() {
    return VELORIN2HTML_EXECUTABLE;
}

inline std::string velorin2tex() {
    return std::filesystem::path(velorin2html()).parent_path().string() + "/velorin2tex";
}
#endif

namespace converter_run {

// One private copy of each executable per test process, which every
// installed tree links to: copying it for each run would cost more than the
// run.
inline const std::string& stagedCopyOf(const std::string& executable) {
    struct Staged {
        TemporaryFolder folder{"velorin-staged"};
        std::string path = folder.at("velorin2html");
        explicit Staged(const std::string& executable) {
            namespace fs = std::filesystem;
            fs::copy_file(executable, path);
            fs::permissions(path, fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
        }
    };
    static std::map<std::string, std::unique_ptr<Staged>> staged;
    std::unique_ptr<Staged>& copy = staged[executable];
    if (!copy) {
        copy = std::make_unique<Staged>(executable);
    }
    return copy->path;
}

// The test's environment with PATH replaced, when a value is given.
inline std::vector<std::string> environmentWith(const std::optional<std::string>& pathVariable) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!pathVariable || std::strncmp(*variable, "PATH=", 5) != 0) {
            variables.push_back(*variable);
        }
    }
    if (pathVariable) {
        variables.push_back("PATH=" + *pathVariable);
    }
    return variables;
}

inline std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(&text[0]);
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Everything the child needs, prepared before the fork.
struct Plan {
    std::string folder;
    std::string program;
    std::vector<char*> argv;
    std::vector<char*> envp;
    std::string inputFile;
    // Empty when standard output is closed.
    std::string outputFile;
    // Empty when standard error is closed.
    std::string errorFile;
    rlim_t fileSizeLimit = 0;
    bool (*beforeExec)() = nullptr;
};

// Puts the file on the descriptor; false when it cannot be opened.
inline bool openOn(int descriptor, const std::string& file, int flags) {
    const int opened = ::open(file.c_str(), flags, 0600);
    if (opened < 0 || ::dup2(opened, descriptor) < 0) {
        return false;
    }
    if (opened != descriptor) {
        ::close(opened);
    }
    return true;
}

// The child's side between fork and exec: only system calls from here on.
[[noreturn]] inline void startChild(const Plan& plan) {
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal != SIGKILL && signal != SIGSTOP) {
            ::signal(signal, SIG_DFL);
        }
    }
    const rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const int writing = O_WRONLY | O_CREAT | O_TRUNC;
    if (::chdir(plan.folder.c_str()) != 0 || !openOn(0, plan.inputFile, O_RDONLY) ||
        (!plan.outputFile.empty() && !openOn(1, plan.outputFile, writing)) ||
        (!plan.errorFile.empty() && !openOn(2, plan.errorFile, writing))) {
        ::_exit(126);
    }
    if (plan.outputFile.empty()) {
        ::close(1);
    }
    if (plan.errorFile.empty()) {
        ::close(2);
    }
    if (plan.fileSizeLimit != 0) {
        const rlimit size = {plan.fileSizeLimit, plan.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) {
            ::_exit(125);
        }
    }
    if (plan.beforeExec != nullptr && !plan.beforeExec()) {
        ::_exit(125);
    }
    ::execve(plan.program.c_str(), plan.argv.data(), plan.envp.data());
    ::_exit(127);
}

inline std::string endingOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return "exit " + std::to_string(WEXITSTATUS(waitStatus));
    }
    if (WIFSIGNALED(waitStatus)) {
        return "signal " + std::to_string(WTERMSIG(waitStatus)) + " (" +
               ::strsignal(WTERMSIG(waitStatus)) + ")";
    }
    return "unknown end " + std::to_string(waitStatus);
}

} // namespace converter_run

class ConverterFolder : public TemporaryFolder {
public:
    explicit ConverterFolder(const std::string& prefix = "velorin-run")
        : TemporaryFolder(prefix, "tree/work") {}

    // Lays TOP/tree out like an installation: bin/velorin2html (the
    // executable, hard-linked) and bin/velorin2tex linking to it, beside the
    // working directory. Nothing else is there, so the converter finds no
    // stylesheet unless the test puts one at ../share/css/velorin.css (the
    // installed place) or ../../resources/css/velorin.css (the build-tree
    // place), relative to path(). Answers the bin folder.
    std::string installConverter(const std::string& executable) const {
        const std::string bin = top() + "/tree/bin";
        makeDirectory(bin);
        std::filesystem::create_hard_link(converter_run::stagedCopyOf(executable),
                                          bin + "/velorin2html");
        std::filesystem::create_symlink("velorin2html", bin + "/velorin2tex");
        return bin;
    }

    // Runs program (a path) with the arguments in path() to its end.
    RunOutcome run(const std::string& program, const std::vector<std::string>& arguments,
                   const RunOptions& options = {}) const;
};

// A run started in a ConverterFolder, going on while the test acts on it;
// a run still going when this goes is killed.
class StartedRun {
public:
    StartedRun(const ConverterFolder& folder, const std::string& program,
               const std::vector<std::string>& arguments, const RunOptions& options = {})
        : options_(options) {
        static int runs = 0;
        const std::string files = folder.top() + "/run-" + std::to_string(++runs);
        converter_run::Plan plan;
        plan.folder = folder.path();
        plan.program = program;
        std::vector<std::string> argv;
        if (!options.argumentVectorEmpty) {
            argv.push_back(options.argv0.value_or(program));
        }
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        plan.argv = converter_run::pointersTo(argv);
        std::vector<std::string> environment = converter_run::environmentWith(options.pathVariable);
        plan.envp = converter_run::pointersTo(environment);
        plan.fileSizeLimit = options.fileSizeLimit;
        plan.beforeExec = options.beforeExec;
        plan.inputFile = options.standardInput
                             ? folder.writeFile(files + ".in", *options.standardInput)
                             : "/dev/null";
        switch (options.output) {
        case StandardOutput::Captured:
            outputFile_ = folder.writeFile(files + ".out", "");
            plan.outputFile = outputFile_;
            break;
        case StandardOutput::Closed:
            break;
        case StandardOutput::DevFull:
            plan.outputFile = "/dev/full";
            break;
        case StandardOutput::File:
            plan.outputFile = options.outputFile;
            break;
        }
        if (!options.standardErrorClosed) {
            errorFile_ = folder.writeFile(files + ".err", "");
            plan.errorFile = errorFile_;
        }
        child_ = ::fork();
        if (child_ == 0) {
            converter_run::startChild(plan);
        }
    }
    ~StartedRun() {
        if (child_ > 0 && !ended_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }
    StartedRun(const StartedRun&) = delete;
    StartedRun& operator=(const StartedRun&) = delete;

    void send(int signal) const { ::kill(child_, signal); }

    // The process of the run; -1 when it could not be started.
    pid_t pid() const { return child_; }
    // Whether the run is still going; its end is left to wait() to collect.
    bool going() const {
        siginfo_t info = {};
        return child_ > 0 && !ended_ &&
               ::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) ==
                   0 &&
               info.si_pid != child_;
    }

    // Waits for the end, at most the options' time limit from now.
    RunOutcome wait() {
        RunOutcome outcome;
        if (child_ < 0) {
            outcome.ending = "cannot fork";
            return outcome;
        }
        const auto deadline = std::chrono::steady_clock::now() + options_.timeLimit;
        // Most runs end within milliseconds: poll often at first.
        long pause = 20000;
        int waitStatus = 0;
        pid_t done = 0;
        while ((done = ::waitpid(child_, &waitStatus, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            const timespec interval{0, pause};
            ::nanosleep(&interval, nullptr);
            pause = pause < 2000000 ? pause * 2 : pause;
        }
        if (done == 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
            outcome.ending = "hang";
        } else {
            outcome.ending = converter_run::endingOf(waitStatus);
            outcome.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
            outcome.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
        }
        ended_ = true;
        if (!errorFile_.empty()) {
            outcome.standardError = readFile(errorFile_);
        }
        if (!outputFile_.empty()) {
            outcome.standardOutput = readFile(outputFile_);
        }
        return outcome;
    }

private:
    RunOptions options_;
    std::string outputFile_;
    std::string errorFile_;
    pid_t child_ = -1;
    bool ended_ = false;
};

inline RunOutcome ConverterFolder::run(const std::string& program,
                                       const std::vector<std::string>& arguments,
                                       const RunOptions& options) const {
    StartedRun started(*this, program, arguments, options);
    return started.wait();
}

#endif
