// Faults on purpose around the --out file and the standard descriptors: a
// full disk, signals in the middle of a large conversion, a named pipe as
// input, standard error closed. Each run must leave the old output or the
// complete new one, and never a temporary file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ConverterRun.h"

namespace {

struct Ending {
    bool exited = false;
    int status = -1;
    int signal = 0;
};

// What the converter's descriptors 1 and 2 are in a Started run.
enum class Descriptors { ToDevNull, StandardErrorClosed };

// The converter started in the folder, running while this lives.
class Started {
public:
    Started(const ConverterFolder& folder, const std::vector<std::string>& arguments,
            Descriptors descriptors = Descriptors::ToDevNull)
        : child(::fork()) {
        if (child == 0) {
            execute(folder.path(), arguments, descriptors);
        }
    }
    ~Started() {
        if (child > 0 && !ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    void send(int signal) const { ::kill(child, signal); }

    // Waits at most `limit`; a run still going then is killed and reported
    // as neither exited nor signalled.
    Ending wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int waitStatus = 0;
        pid_t done = 0;
        while ((done = ::waitpid(child, &waitStatus, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Ending ending;
        if (done == 0) {
            return ending;
        }
        ended = true;
        ending.exited = WIFEXITED(waitStatus);
        ending.status = ending.exited ? WEXITSTATUS(waitStatus) : -1;
        ending.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
        return ending;
    }

private:
    // The child's side: only system calls from here on.
    [[noreturn]] static void execute(const std::string& folder,
                                     const std::vector<std::string>& arguments,
                                     Descriptors descriptors) {
        const std::string program = velorin2html();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            ::signal(signal, SIG_DFL);
        }
        const int sink = ::open("/dev/null", O_RDWR);
        if (::chdir(folder.c_str()) != 0 || sink < 0 || ::dup2(sink, 0) < 0 ||
            ::dup2(sink, 1) < 0 || ::dup2(sink, 2) < 0) {
            ::_exit(126);
        }
        ::close(sink);
        if (descriptors == Descriptors::StandardErrorClosed) {
            ::close(2);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }

    pid_t child;
    bool ended = false;
};

Ending runToEnd(const ConverterFolder& folder, const std::vector<std::string>& arguments,
                Descriptors descriptors = Descriptors::ToDevNull) {
    Started run(folder, arguments, descriptors);
    return run.wait();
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

TEST_F(FullDisk, KeepsTheOldOutputAndLeavesNoFile) {
    folder.writeFile("input.vel", paragraphs(4000));
    folder.writeFile("disk/page.html", OLD_PAGE);
    RunOutcome outcome =
        folder.run(velorin2html(), {"--out", "disk/page", "input.vel"}, StandardOutput::Captured);
    EXPECT_EQ(1, outcome.status) << outcome.ending;
    EXPECT_EQ("velorin2html: error writing output\n", outcome.standardError);
    EXPECT_EQ(OLD_PAGE, folder.readFile("disk/page.html"));
    EXPECT_EQ((std::vector<std::string>{"disk", "input.vel"}), folder.list());
    RunOutcome listing = folder.run("/bin/ls", {"-A", "disk"}, StandardOutput::Captured);
    EXPECT_EQ("page.html\n", listing.standardOutput) << "the disk holds more than the old page";
}

// A signal at any moment of the run leaves the old page or the whole new
// one, and the run ends by that signal unless it had finished.
TEST(Signals, AtAnyMomentLeaveTheOldOutputOrTheCompleteNewOne) {
    ConverterFolder folder;
    folder.writeFile("input.vel", paragraphs(300000));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, runToEnd(folder, {"--out", "complete", "input.vel"}).status);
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
        Started run(folder, {"--out", "page", "input.vel"});
        std::this_thread::sleep_for(whole * moment.eighths / 8);
        run.send(moment.signal);
        const Ending ending = run.wait();
        if (ending.signal != 0) {
            EXPECT_EQ(moment.signal, ending.signal);
            ++interrupted;
        } else {
            EXPECT_TRUE(ending.exited && ending.status == 0);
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
        Started run(folder, {"--content-only", "--out", "page", "pipe.vel"});
        const Ending ending = run.wait(std::chrono::seconds(20));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        ASSERT_TRUE(ending.exited) << "the conversion did not end";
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
    ASSERT_EQ(0, runToEnd(folder, {"--out", "reference", "input.vel"}).status);
    const Ending ending =
        runToEnd(folder, {"--out", "page", "input.vel"}, Descriptors::StandardErrorClosed);
    EXPECT_TRUE(ending.exited && ending.status == 0);
    EXPECT_EQ(folder.readFile("reference.html"), folder.readFile("page.html"));
}

} // namespace
