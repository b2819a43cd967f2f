// Faults on purpose around the --out file and the standard descriptors: a
// full disk, a limit of the file size, signals in the middle of a large
// conversion, named pipes, standard error closed, a process started without
// a program name. Each run must leave the old output or the complete new
// one, and never a temporary file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "ConverterRun.h"

namespace {

// Runs with the converter's standard error closed.
RunOptions standardErrorClosed() {
    RunOptions options;
    options.standardErrorClosed = true;
    return options;
}

// What argument 0 of a run started without the program's path is.
enum class ArgumentZero { Empty, Missing };

RunOptions startedWith(ArgumentZero argumentZero) {
    RunOptions options;
    if (argumentZero == ArgumentZero::Empty) {
        options.argv0 = "";
    } else {
        options.argumentVectorEmpty = true;
    }
    return options;
}

// The signals whose default action ends the process, and which a run ended
// by them must not leave a stray file behind.
const int ENDING_SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1, SIGUSR2,
                              SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF};

#if defined(__x86_64__)
#define VELORIN_AUDIT_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define VELORIN_AUDIT_ARCH AUDIT_ARCH_AARCH64
#endif

#ifdef VELORIN_AUDIT_ARCH
// The low half of a system call's argument, where its flags are.
constexpr unsigned argumentLow(int argument) {
    return static_cast<unsigned>(offsetof(struct seccomp_data, args) +
                                 sizeof(std::uint64_t) * static_cast<unsigned>(argument))
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
           + 4
#endif
        ;
}

// A filter that answers EOPNOTSUPP to every open with O_TMPFILE, as a file
// system without files without a name does, and lets everything else be.
const sock_filter REFUSE_NAMELESS_FILES[] = {
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, VELORIN_AUDIT_ARCH, 1, 0),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
#ifdef __NR_open
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 2),
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argumentLow(2)),
    BPF_STMT(BPF_JMP | BPF_JA, 2),
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 3),
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argumentLow(1)),
#else
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argumentLow(2)),
#endif
    // The flags of the open are in the accumulator.
    BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
};
#endif

// In a child, before exec: only system calls.
bool refuseNamelessFiles() {
#ifdef VELORIN_AUDIT_ARCH
    sock_fprog program = {};
    program.len = sizeof REFUSE_NAMELESS_FILES / sizeof REFUSE_NAMELESS_FILES[0];
    program.filter = const_cast<sock_filter*>(REFUSE_NAMELESS_FILES);
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
#else
    return false;
#endif
}

// Whether a child can be made to see no files without a name: the filter
// installs, refuses them and lets other opens through.
bool namelessFilesCanBeRefused() {
    static const bool refusable = [] {
        const pid_t child = ::fork();
        if (child == 0) {
            if (!refuseNamelessFiles()) {
                ::_exit(1);
            }
            const int nameless = ::open("/tmp", O_TMPFILE | O_WRONLY, 0600);
            const bool refused = nameless < 0 && errno == EOPNOTSUPP;
            const int plain = ::open("/dev/null", O_WRONLY);
            ::_exit(refused && plain >= 0 ? 0 : 1);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }();
    return refusable;
}

// Whether the file system of `folder` makes files without a name.
bool namelessFilesIn(const std::string& folder) {
    const int nameless = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (nameless < 0) {
        return false;
    }
    ::close(nameless);
    return true;
}

// Waits until the run holds a file of `folder` (a resolved name, as a
// ConverterFolder's path is) open other than its input: the file its output
// is being written into, named as its descriptor names it
// ("FOLDER/.velorin-..." for a named temporary file, "FOLDER/#N (deleted)"
// for one without a name). Empty when the run ended first.
std::string waitForOutputOpen(const StartedRun& run, const std::string& folder) {
    const std::string inside = folder + "/";
    const std::string descriptors = "/proc/" + std::to_string(run.pid()) + "/fd";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!run.going()) {
            return "";
        }
        if (DIR* listing = ::opendir(descriptors.c_str())) {
            std::string found;
            while (const dirent* entry = ::readdir(listing)) {
                char target[PATH_MAX];
                const std::string link = descriptors + "/" + entry->d_name;
                const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
                const std::string name(target, length > 0 ? static_cast<size_t>(length) : 0);
                if (name.rfind(inside, 0) == 0 && name != inside + "input.vel") {
                    found = name;
                    break;
                }
            }
            ::closedir(listing);
            if (!found.empty()) {
                return found;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return "";
}

std::string paragraphs(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "line " + std::to_string(i) + " of a /long/ document with *some* markup\n\n";
    }
    return text;
}

const std::string OLD_PAGE = "the old page, complete\n";

// A small file system that fills after 64 KiB; only the superuser may mount
// one.
class FullDisk : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a small file system needs the superuser";
        }
        folder.makeDirectory("disk");
        if (::mount("tmpfs", folder.at("disk").c_str(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here";
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) {
            ::umount(folder.at("disk").c_str());
        }
    }

    ConverterFolder folder;
    bool mounted = false;
};

// The page goes out in blocks of 64 KiB: one of many blocks fails on the
// way, and a page of about 63 KB, which the disk cannot hold beside the old
// one, fails only at the last write, the flush at the end.
TEST_F(FullDisk, KeepsTheOldOutputAndLeavesNoFile) {
    for (const int count : {4000, 680}) {
        SCOPED_TRACE(std::to_string(count) + " paragraphs");
        folder.writeFile("input.vel", paragraphs(count));
        folder.writeFile("disk/page.html", OLD_PAGE);
        RunOutcome outcome = folder.run(velorin2html(), {"--out", "disk/page", "input.vel"},
                                        StandardOutput::Captured);
        EXPECT_EQ(1, outcome.status) << outcome.ending;
        EXPECT_EQ("velorin2html: error writing output\n", outcome.standardError);
        EXPECT_EQ(OLD_PAGE, folder.readFile("disk/page.html"));
        EXPECT_EQ((std::vector<std::string>{"disk", "input.vel"}), folder.list());
        RunOutcome listing = folder.run("/bin/ls", {"-A", "disk"}, StandardOutput::Captured);
        EXPECT_EQ("page.html\n", listing.standardOutput) << "the disk holds more than the old page";
    }
}

// A signal at any moment of the run leaves the old page or the whole new
// one, and the run ends by that signal unless it had finished.
TEST(Signals, AtAnyMomentLeaveTheOldOutputOrTheCompleteNewOne) {
    ConverterFolder folder;
    folder.writeFile("input.vel", paragraphs(300000));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, folder.run(velorin2html(), {"--out", "complete", "input.vel"}).status);
    const auto whole = std::chrono::steady_clock::now() - start;
    const std::string complete = folder.readFile("complete.html");

    struct Moment {
        int signal;
        int eighths;
    };
    const Moment moments[] = {{SIGTERM, 1}, {SIGTERM, 2}, {SIGTERM, 3}, {SIGTERM, 4}, {SIGTERM, 5},
                              {SIGTERM, 6}, {SIGTERM, 7}, {SIGINT, 5},  {SIGHUP, 6}};
    int interrupted = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE("signal " + std::to_string(moment.signal) + " after " +
                     std::to_string(moment.eighths) + "/8 of the run");
        folder.writeFile("page.html", OLD_PAGE);
        StartedRun run(folder, velorin2html(), {"--out", "page", "input.vel"});
        std::this_thread::sleep_for(whole * moment.eighths / 8);
        run.send(moment.signal);
        const RunOutcome ending = run.wait();
        if (ending.signal != 0) {
            EXPECT_EQ(moment.signal, ending.signal);
            ++interrupted;
        } else {
            EXPECT_TRUE(ending.exited() && ending.status == 0);
        }
        const std::string page = folder.readFile("page.html");
        EXPECT_TRUE(page == OLD_PAGE || page == complete)
            << "a page of " << page.size() << " bytes is neither the old nor the new one";
        EXPECT_EQ((std::vector<std::string>{"complete.html", "input.vel", "page.html"}),
                  folder.list());
    }
    EXPECT_GT(interrupted, 0) << "no signal came while the converter ran";
}

// Each conversion reads what the writer sends, however the two meet.
TEST(NamedPipe, TenConversionsAllComplete) {
    ConverterFolder folder;
    ASSERT_EQ(0, ::mkfifo(folder.at("pipe.vel").c_str(), 0600));
    const std::string document = "sent through a pipe\n";
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("conversion " + std::to_string(i + 1));
        ::unlink(folder.at("page.html").c_str());
        const pid_t writer = ::fork();
        if (writer == 0) {
            const int pipe = ::open(folder.at("pipe.vel").c_str(), O_WRONLY);
            const bool sent = pipe >= 0 && ::write(pipe, document.data(), document.size()) ==
                                               static_cast<ssize_t>(document.size());
            ::_exit(sent ? 0 : 1);
        }
        RunOptions options;
        options.timeLimit = std::chrono::seconds(20);
        StartedRun run(folder, velorin2html(), {"--content-only", "--out", "page", "pipe.vel"},
                       options);
        const RunOutcome ending = run.wait();
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        ASSERT_TRUE(ending.exited()) << "the conversion did not end";
        EXPECT_EQ(0, ending.status);
        EXPECT_EQ("<div class='velorin'>\n<p class='paragraph'>\nsent through a pipe\n</p>\n"
                  "</div>\n",
                  folder.readFile("page.html"));
    }
}

// Cron and daemons start programs with standard error closed: the output
// file must not take its place, or the trace lines land in the page.
TEST(ClosedStandardError, KeepsDiagnosticsOutOfTheOutput) {
    ConverterFolder folder;
    folder.writeFile("input.vel", "na\xefve\n\n[key] an entry\n");
    ASSERT_EQ(0, folder.run(velorin2html(), {"--out", "reference", "input.vel"}).status);
    const RunOutcome ending =
        folder.run(velorin2html(), {"--out", "page", "input.vel"}, standardErrorClosed());
    EXPECT_TRUE(ending.exited() && ending.status == 0);
    EXPECT_EQ(folder.readFile("reference.html"), folder.readFile("page.html"));
}

// How the new output file is made: without a name until it is complete, as
// where the system offers that, or as a named temporary file, as where the
// file system refuses files without a name.
enum class NewFile { Nameless, Named };

const char* nameOf(NewFile kind) {
    return kind == NewFile::Nameless ? "Nameless" : "Named";
}

void PrintTo(NewFile kind, std::ostream* out) {
    *out << nameOf(kind);
}

// Skips the test where the machine cannot give the converter that kind of new
// file in `folder`.
#define SKIP_UNLESS_POSSIBLE(kind, folder)                                                         \
    do {                                                                                           \
        if ((kind) == NewFile::Nameless && !namelessFilesIn(folder)) {                             \
            GTEST_SKIP() << "the file system of " << (folder) << " has no files without a name";   \
        }                                                                                          \
        if ((kind) == NewFile::Named && namelessFilesIn(folder) && !namelessFilesCanBeRefused()) { \
            GTEST_SKIP() << "cannot refuse files without a name to a process here (seccomp)";      \
        }                                                                                          \
    } while (false)

RunOptions makingNewFiles(NewFile kind) {
    RunOptions options;
    if (kind == NewFile::Named) {
        options.beforeExec = refuseNamelessFiles;
    }
    return options;
}

// About 17 MB: the page takes a tenth of a second or more to write, so
// that the run is seen writing and the signal comes before it is done.
const int WRITING_PARAGRAPHS = 300000;

class SignalWhileWriting : public testing::TestWithParam<std::tuple<int, NewFile>> {};

// Each signal whose default action ends the process, sent while the output
// is being written, ends the run by that signal, with the old page as it was
// and nothing else left: the handler removes a named temporary file before
// the signal ends the run; a file without a name needs none.
TEST_P(SignalWhileWriting, EndsTheRunAndLeavesOnlyTheOldPage) {
    const int signal = std::get<0>(GetParam());
    const NewFile kind = std::get<1>(GetParam());
    ConverterFolder folder;
    SKIP_UNLESS_POSSIBLE(kind, folder.path());
    folder.writeFile("input.vel", paragraphs(WRITING_PARAGRAPHS));
    folder.writeFile("page.html", OLD_PAGE);
    StartedRun run(folder, velorin2html(), {"--out", "page", "input.vel"}, makingNewFiles(kind));
    const std::string writing = waitForOutputOpen(run, folder.path());
    run.send(signal);
    const RunOutcome ending = run.wait();
    ASSERT_NE("", writing) << "the run ended before it was seen writing: " << ending.ending;
    if (kind == NewFile::Named) {
        EXPECT_NE(std::string::npos, writing.find("/.velorin-")) << writing;
    } else {
        EXPECT_NE(std::string::npos, writing.find(" (deleted)")) << writing << " has a name";
    }
    EXPECT_EQ(signal, ending.signal) << ending.ending;
    EXPECT_EQ(OLD_PAGE, folder.readFile("page.html"));
    EXPECT_EQ((std::vector<std::string>{"input.vel", "page.html"}), folder.list());
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, SignalWhileWriting,
                         testing::Combine(testing::ValuesIn(ENDING_SIGNALS),
                                          testing::Values(NewFile::Nameless, NewFile::Named)),
                         [](const testing::TestParamInfo<std::tuple<int, NewFile>>& info) {
                             return std::string(sigabbrev_np(std::get<0>(info.param))) +
                                    nameOf(std::get<1>(info.param));
                         });

// Nothing can catch SIGKILL: only a new file that has no name while it is
// written leaves nothing behind.
TEST(SigkillWhileWriting, LeavesOnlyTheOldPage) {
    ConverterFolder folder;
    SKIP_UNLESS_POSSIBLE(NewFile::Nameless, folder.path());
    folder.writeFile("input.vel", paragraphs(WRITING_PARAGRAPHS));
    folder.writeFile("page.html", OLD_PAGE);
    StartedRun run(folder, velorin2html(), {"--out", "page", "input.vel"});
    const std::string writing = waitForOutputOpen(run, folder.path());
    run.send(SIGKILL);
    const RunOutcome ending = run.wait();
    ASSERT_NE("", writing) << "the run ended before it was seen writing: " << ending.ending;
    EXPECT_EQ(SIGKILL, ending.signal) << ending.ending;
    EXPECT_EQ(OLD_PAGE, folder.readFile("page.html"));
    EXPECT_EQ((std::vector<std::string>{"input.vel", "page.html"}), folder.list());
}

// ulimit -f 1000: the page outgrows the limit. The write that passes it
// fails instead of ending the process by SIGXFSZ, and the run ends as any
// failing write does.
const rlim_t FILE_SIZE_LIMIT = 1000 * 1024;

class FileSizeLimit : public testing::TestWithParam<NewFile> {};

TEST_P(FileSizeLimit, EndsAsAnErrorWritingAndLeavesOnlyTheOldPage) {
    const NewFile kind = GetParam();
    ConverterFolder folder;
    SKIP_UNLESS_POSSIBLE(kind, folder.path());
    folder.writeFile("input.vel", paragraphs(WRITING_PARAGRAPHS));
    folder.writeFile("page.html", OLD_PAGE);
    RunOptions options = makingNewFiles(kind);
    options.fileSizeLimit = FILE_SIZE_LIMIT;
    const RunOutcome ending = folder.run(velorin2html(), {"--out", "page", "input.vel"}, options);
    EXPECT_TRUE(ending.exited() && ending.status == 1) << ending.ending;
    EXPECT_EQ("velorin2html: error writing output\n", ending.standardError);
    EXPECT_EQ(OLD_PAGE, folder.readFile("page.html"));
    EXPECT_EQ((std::vector<std::string>{"input.vel", "page.html"}), folder.list());
}

INSTANTIATE_TEST_SUITE_P(NewFiles, FileSizeLimit,
                         testing::Values(NewFile::Nameless, NewFile::Named),
                         [](const testing::TestParamInfo<NewFile>& info) {
                             return std::string(nameOf(info.param));
                         });

// Standard output sent to a file meets the same limit.
TEST(FileSizeLimitOnStandardOutput, EndsAsAnErrorWriting) {
    ConverterFolder folder;
    folder.writeFile("input.vel", paragraphs(WRITING_PARAGRAPHS));
    RunOptions options;
    options.fileSizeLimit = FILE_SIZE_LIMIT;
    const RunOutcome ending = folder.run(velorin2html(), {"input.vel"}, options);
    EXPECT_TRUE(ending.exited() && ending.status == 1) << ending.ending;
    EXPECT_EQ("velorin2html: error writing output\n", ending.standardError);
    EXPECT_EQ(FILE_SIZE_LIMIT, ending.standardOutput.size());
}

// A named pipe as --out keeps its name and is written in place, for the
// reader at its other end.
TEST(NamedPipe, AsTheOutputIsWrittenInPlace) {
    ConverterFolder folder;
    folder.writeFile("input.vel", "sent through a pipe\n");
    ASSERT_EQ(0, ::mkfifo(folder.at("pipe").c_str(), 0600));
    const pid_t reader = ::fork();
    if (reader == 0) {
        const int pipe = ::open(folder.at("pipe").c_str(), O_RDONLY);
        const int copy = ::open(folder.at("received").c_str(), O_WRONLY | O_CREAT, 0600);
        char bytes[4096];
        ssize_t length = 0;
        while (pipe >= 0 && copy >= 0 && (length = ::read(pipe, bytes, sizeof bytes)) > 0) {
            if (::write(copy, bytes, static_cast<size_t>(length)) != length) {
                ::_exit(1);
            }
        }
        ::_exit(pipe >= 0 && copy >= 0 && length == 0 ? 0 : 1);
    }
    const RunOutcome ending =
        folder.run(velorin2html(), {"--content-only", "--out", "pipe", "input.vel"});
    // A reader that got no writer waits for one for ever.
    int readerStatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::waitpid(reader, &readerStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(reader, SIGKILL);
            ::waitpid(reader, &readerStatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ending.exited() && ending.status == 0) << ending.ending;
    EXPECT_TRUE(WIFEXITED(readerStatus) && WEXITSTATUS(readerStatus) == 0)
        << "the pipe's reader got no document";
    EXPECT_EQ("<div class='velorin'>\n<p class='paragraph'>\nsent through a pipe\n</p>\n</div>\n",
              folder.readFile("received"));
    EXPECT_EQ((std::vector<std::string>{"input.vel", "pipe", "received"}), folder.list());
}

// A process may be started with argument 0 empty (exec -a ""), or with no
// argument at all (the system may then give it one empty argument 0). The
// run goes on as one whose executable cannot be found: the note, the
// stylesheet looked up from the working folder, HTML, and velorin2html as
// the name in its messages.
TEST(ArgumentZero, EmptyOrMissingRunsAsAProgramThatCannotBeFound) {
    const std::string NOTE = "Could not find executable directory! assuming current directory!\n";
    const std::string STYLE = "<style type='text/css'>\np { color: gray; }\n</style>\n";
    const std::string PARAGRAPH = "<p class='paragraph'>\ntext\n</p>\n";
    ConverterFolder folder;
    folder.writeFile("input.vel", "text\n");
    // The installed place, seen from the working folder: ../share/css.
    folder.makeDirectory("../share");
    folder.makeDirectory("../share/css");
    folder.writeFile("../share/css/velorin.css", "p { color: gray; }\n");
    struct Case {
        const char* what;
        ArgumentZero argumentZero;
        std::vector<std::string> arguments;
        int status;
        std::string standardError;
    };
    const Case cases[] = {
        {"empty, converting", ArgumentZero::Empty, {"input.vel"}, 0, NOTE},
        {"empty, with a message",
         ArgumentZero::Empty,
         {"input.vel", "gone.vel"},
         1,
         NOTE + "velorin2html: cannot read input file 'gone.vel': No such file or directory\n"},
        {"empty, without arguments", ArgumentZero::Empty, {}, 0, NOTE},
        {"missing", ArgumentZero::Missing, {}, 0, NOTE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunOutcome ending =
            folder.run(velorin2html(), c.arguments, startedWith(c.argumentZero));
        EXPECT_TRUE(ending.exited() && ending.status == c.status) << ending.ending;
        EXPECT_EQ(c.standardError, ending.standardError);
        const std::string output = ending.standardOutput;
        if (c.arguments.empty()) {
            EXPECT_EQ(0u, output.rfind("Usage: velorin2html\n\t [--content-only]\n", 0)) << output;
        } else if (c.status == 0) {
            EXPECT_EQ(0u, output.rfind("<!DOCTYPE html>\n", 0)) << output;
            EXPECT_NE(std::string::npos, output.find(STYLE)) << output;
            EXPECT_NE(std::string::npos, output.find(PARAGRAPH)) << output;
        }
    }
}

} // namespace
