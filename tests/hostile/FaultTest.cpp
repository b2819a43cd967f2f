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

// Runs with the converter's standard error closed.
RunOptions standardErrorClosed() {
    RunOptions options;
    options.standardErrorClosed = true;
    return options;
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

} // namespace
