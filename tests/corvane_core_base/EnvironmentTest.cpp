/*
 * Checks where a program is said to live, given the name it was started by, PATH, the working
 * directory and symbolic links on disk. A test lays out programs and links in a temporary folder,
 * sets PATH or enters a folder, and then usually calls locate, which makes a record, copies out
 * its answers and frees it. The layout has to come first, because the search and its warning
 * happen while the record is made. PATH belongs to the whole process, so the fixture saves it
 * before a test body runs and puts it back afterwards.
 */
#include "AllocationSweep.h"
#include "BalancedTest.h"
#include "TemporaryFolder.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <corvane.core/CharString.h>
#include <corvane.core/Environment.h>

using namespace corvane::core::base;

namespace {

const char* const NOT_FOUND_MESSAGE =
    "Could not find executable directory! assuming current directory!\n";

// What an environment record found, copied out so that the record can go.
struct Found {
    std::string name;
    std::string location;
    std::string directory;
    std::string standardOutput;
    std::string standardError;
};

class EnvironmentTest : public BalancedTest {
protected:
    // Makes a record between captures of both output streams and returns copies of its answers.
    // Without a record the test is marked failed and the three answers stay empty.
    Found locate(const std::string& programName) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        IEnvironment* environment = new_Environment(programName.c_str());
        Found found;
        found.standardOutput = ::testing::internal::GetCapturedStdout();
        found.standardError = ::testing::internal::GetCapturedStderr();
        // Both captures have ended by now; GoogleTest allows one capture of a stream at a time, so
        // returning earlier would break the next locate. The ASSERT macros cannot be used in a
        // function that returns a value.
        if (!environment) {
            ADD_FAILURE() << "no record for " << programName;
            return found;
        }
        found.name = Environment_getExecutableName(environment);
        found.location = Environment_getExecutableLocation(environment);
        found.directory = Environment_getDirectoryContainingExecutable(environment);
        EXPECT_EQ(nullptr, free_Environment(environment));
        return found;
    }

    void setPath(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }

    // An executable file (a shell script), with the folders on its way.
    void program(const std::string& name) {
        scratch.writeFile(name, "#!/bin/sh\n");
        ::chmod(scratch.at(name).c_str(), 0700);
    }

    // PATH as the test found it, put back when the test ends.
    class SavedPath {
    public:
        // Copied at once, since a later setenv may invalidate the text getenv points to. The flag
        // had keeps an unset PATH apart from an empty one, so the destructor can remove the
        // variable.
        SavedPath() {
            const char* path = ::getenv("PATH");
            had = path != nullptr;
            saved = had ? path : "";
        }
        ~SavedPath() {
            if (had) {
                ::setenv("PATH", saved.c_str(), 1);
            } else {
                ::unsetenv("PATH");
            }
        }
        SavedPath(const SavedPath&) = delete;
        SavedPath& operator=(const SavedPath&) = delete;

    private:
        std::string saved;
        bool had = false;
    };

    // Declared before scratch, so it is built first and destroyed last: PATH comes back after
    // scratch has been destroyed.
    SavedPath savedPath;
    TemporaryFolder scratch{"corebase"};
};

TEST_F(EnvironmentTest, AbsoluteNameGivesItsOwnDirectory) {
    program("opt/tools/velorin2html");
    Found found = locate(scratch.at("opt/tools/velorin2html"));
    EXPECT_EQ("velorin2html", found.name);
    EXPECT_EQ(scratch.at("opt/tools"), found.directory);
    EXPECT_EQ(scratch.at("opt/tools/velorin2html"), found.location);
    EXPECT_EQ("", found.standardError);
}

TEST_F(EnvironmentTest, BareNameIsSearchedOnPathInOrder) {
    scratch.makeDirectory("first");
    program("second/velorin2html");
    program("third/velorin2html");
    // The entries are first, an empty one, second and third. The first folder lacks the program
    // and the empty entry gives no answer, so second wins, although third holds the program too.
    setPath(scratch.at("first") + "::" + scratch.at("second") + ":" + scratch.at("third"));
    Found found = locate("velorin2html");
    EXPECT_EQ(scratch.at("second"), found.directory);
    EXPECT_EQ(scratch.at("second/velorin2html"), found.location);
    EXPECT_EQ("", found.standardError);
}

// Both the working directory and bin hold the program. The entry "." stands first, so the answer
// bin proves that it was passed over.
TEST_F(EnvironmentTest, SingleCharacterPathEntriesAreNeverTried) {
    program("velorin2html");
    program("bin/velorin2html");
    scratch.enter();
    setPath(".:" + scratch.at("bin"));
    EXPECT_EQ(scratch.at("bin"), locate("velorin2html").directory);
}

// The working directory is on PATH as "." and holds the program, yet the warning is expected,
// because one-character entries are skipped. The right folder comes back only through the
// fallback.
TEST_F(EnvironmentTest, NameNotFoundWarnsOnStandardErrorAndTakesTheWorkingDirectory) {
    program("velorin2html");
    scratch.makeDirectory("empty");
    scratch.enter();
    setPath(".:" + scratch.at("empty"));
    Found found = locate("velorin2html");
    EXPECT_EQ(NOT_FOUND_MESSAGE, found.standardError);
    EXPECT_EQ("", found.standardOutput) << "standard output may carry the document";
    EXPECT_EQ(scratch.path(), found.directory);
    EXPECT_EQ(scratch.at("velorin2html"), found.location);
}

TEST_F(EnvironmentTest, WithoutPathTheNameIsNotFound) {
    scratch.enter();
    ::unsetenv("PATH");
    // No file x is created: an absolute name gets a record whether or not it exists. An unset PATH
    // is reported as null, not as an empty text, and a search then finds nothing, even for sh.
    IEnvironment* environment = new_Environment(scratch.at("x").c_str());
    ASSERT_NE(nullptr, environment);
    EXPECT_EQ(nullptr, Environment_getPath(environment));
    EXPECT_EQ(nullptr, Environment_searchPathFor(environment, "sh"));
    free_Environment(environment);

    Found found = locate("velorin2html");
    EXPECT_EQ(NOT_FOUND_MESSAGE, found.standardError);
    EXPECT_EQ(scratch.path(), found.directory);
}

// A search would answer bin, which holds the same name. The leading ./ rules that out and is
// dropped from the location.
TEST_F(EnvironmentTest, DotSlashNameIsTheWorkingDirectoryWithoutSearch) {
    program("velorin2html");
    program("bin/velorin2html");
    scratch.enter();
    setPath(scratch.at("bin"));
    Found found = locate("./velorin2html");
    EXPECT_EQ(scratch.path(), found.directory);
    EXPECT_EQ(scratch.at("velorin2html"), found.location);
    EXPECT_EQ("", found.standardError);
}

TEST_F(EnvironmentTest, RelativeNameWithASlashIsUnderTheWorkingDirectory) {
    program("home/u/bin/velorin2html");
    scratch.enter("home/u");
    setPath(scratch.at("elsewhere"));
    Found found = locate("bin/velorin2html");
    EXPECT_EQ(scratch.at("home/u/bin"), found.directory);
    EXPECT_EQ(scratch.at("home/u/bin/velorin2html"), found.location);
}

// The target ../lib/velorin/velorin2html is appended to the folder of the link, usr/local/bin, and
// the .. is left in the result. Code that compares locations as text must expect
// usr/local/bin/../lib and not usr/local/lib.
TEST_F(EnvironmentTest, RelativeLinkIsJoinedToTheLinkDirectoryUncondensed) {
    program("usr/local/lib/velorin/velorin2html");
    scratch.makeSymbolicLink("usr/local/bin/velorin2html", "../lib/velorin/velorin2html");
    Found found = locate(scratch.at("usr/local/bin/velorin2html"));
    EXPECT_EQ(scratch.at("usr/local/bin/../lib/velorin/velorin2html"), found.location);
    EXPECT_EQ(scratch.at("usr/local/bin/../lib/velorin"), found.directory);
    EXPECT_EQ("velorin2html", found.name) << "the name stays the one the program was started by";
}

// Three hops are followed. bin/velorin2html leads to bin/../stage/velorin2html; that link is
// absolute and replaces everything with hop/velorin2html; the last, relative one gives
// hop/../real/velorin2html. Only the .. met after the absolute hop is left.
TEST_F(EnvironmentTest, ChainOfLinksFoundOnPathIsFollowedToTheEnd) {
    program("real/velorin2html");
    scratch.makeSymbolicLink("bin/velorin2html", "../stage/velorin2html");
    scratch.makeSymbolicLink("stage/velorin2html", scratch.at("hop/velorin2html"));
    scratch.makeSymbolicLink("hop/velorin2html", "../real/velorin2html");
    setPath(scratch.at("bin"));
    Found found = locate("velorin2html");
    EXPECT_EQ(scratch.at("hop/../real/velorin2html"), found.location);
    EXPECT_EQ(scratch.at("hop/../real"), found.directory);
}

TEST_F(EnvironmentTest, AbsoluteLinkTargetReplacesTheLocation) {
    program("real/velorin2tex");
    scratch.makeSymbolicLink("bin/velorin2tex", scratch.at("real/velorin2tex"));
    Found found = locate(scratch.at("bin/velorin2tex"));
    EXPECT_EQ(scratch.at("real/velorin2tex"), found.location);
    EXPECT_EQ(scratch.at("real"), found.directory);
    EXPECT_EQ("velorin2tex", found.name);
}

// ping and pong point at each other, so following links until a plain file appears would never
// end. Either name is accepted as the stopping point; the folder is bin in both cases.
TEST_F(EnvironmentTest, LinkCycleEndsTheResolution) {
    scratch.makeSymbolicLink("bin/ping", "pong");
    scratch.makeSymbolicLink("bin/pong", "ping");
    Found found = locate(scratch.at("bin/ping"));
    EXPECT_EQ(scratch.at("bin"), found.directory);
    EXPECT_TRUE(found.location == scratch.at("bin/ping") ||
                found.location == scratch.at("bin/pong"))
        << found.location;
}

// The folder gone does not exist, yet the link is followed and the joined text is kept as the
// location. A location is thus no promise that a file is there.
TEST_F(EnvironmentTest, DanglingLinkStopsAtItsTarget) {
    scratch.makeSymbolicLink("bin/velorin2html", "../gone/velorin2html");
    Found found = locate(scratch.at("bin/velorin2html"));
    EXPECT_EQ(scratch.at("bin/../gone/velorin2html"), found.location);
    EXPECT_EQ(scratch.at("bin/../gone"), found.directory);
}

// With its folder removed, the process has no working directory to report, so "." takes its place.
TEST_F(EnvironmentTest, RemovedWorkingDirectoryFallsBackToDot) {
    scratch.makeDirectory("doomed");
    scratch.enter("doomed");
    ASSERT_EQ(0, ::rmdir(scratch.at("doomed").c_str()));
    Found found = locate("./velorin2html");
    EXPECT_EQ(".", found.directory);
    EXPECT_EQ("./velorin2html", found.location);
}

TEST_F(EnvironmentTest, RecordSlotsAnswerLikeTheFunctions) {
    program("bin/tool");
    setPath(scratch.at("bin"));
    IEnvironment* environment = new_Environment_using(scratch.at("bin/tool").c_str(), '/');
    ASSERT_NE(nullptr, environment);
    EXPECT_STREQ("tool", environment->getExecutableName(environment));
    EXPECT_STREQ(scratch.at("bin/tool").c_str(), environment->getExecutableLocation(environment));
    EXPECT_STREQ(scratch.at("bin").c_str(),
                 environment->getDirectoryContainingExecutable(environment));
    EXPECT_STREQ(scratch.at("bin").c_str(), environment->getPath(environment));
    EXPECT_EQ('/', environment->getFileSeparator());
    // The search answers with the folder that holds the program, not the program's full path. The
    // caller frees the text; when nothing matches, the answer is null.
    char* found = environment->searchPathFor(environment, "tool");
    EXPECT_STREQ(scratch.at("bin").c_str(), found);
    free_CharString(found);
    EXPECT_EQ(nullptr, environment->searchPathFor(environment, "absent"));
    EXPECT_EQ(nullptr, environment->free(environment));
}

// A process may be started with an empty argument 0, or with none at all;
// there is nothing to search for, not even on PATH, whose every folder
// "holds" the empty name.
TEST_F(EnvironmentTest, WithoutAProgramNameTheWorkingDirectoryIsAssumed) {
    program("bin/velorin2html");
    scratch.makeDirectory("work");
    scratch.enter("work");
    setPath(scratch.at("bin"));
    Found found = locate("");
    EXPECT_EQ(NOT_FOUND_MESSAGE, found.standardError);
    EXPECT_EQ("", found.standardOutput);
    EXPECT_EQ("", found.name);
    EXPECT_EQ(scratch.at("work"), found.directory);
    // The location is the folder, a slash and the name, so an empty name leaves the slash at the
    // end.
    EXPECT_EQ(scratch.at("work") + "/", found.location);

    ::testing::internal::CaptureStderr();
    IEnvironment* environment = new_Environment(nullptr);
    // A null name is treated like an empty one. The capture ends before the ASSERT below, which
    // could otherwise leave the test with the capture still open.
    EXPECT_EQ(NOT_FOUND_MESSAGE, ::testing::internal::GetCapturedStderr());
    ASSERT_NE(nullptr, environment);
    EXPECT_STREQ(scratch.at("work").c_str(),
                 Environment_getDirectoryContainingExecutable(environment));
    EXPECT_STREQ("", Environment_getExecutableName(environment));
    free_Environment(environment);
}

TEST_F(EnvironmentTest, FileStatusAndLinks) {
    program("dir/file");
    scratch.makeSymbolicLink("dir/link", "file");
    std::string longTarget;
    // 188 rounds of 8 characters make 1504, and "end" brings the target to 1507.
    while (longTarget.size() < 1500) {
        longTarget += "segment/";
    }
    longTarget += "end";
    scratch.makeSymbolicLink("dir/long", longTarget);

    EXPECT_EQ(1, Environment_private_CheckExistance(scratch.at("dir").c_str(), "file"));
    EXPECT_EQ(1, Environment_private_CheckExistance(scratch.path().c_str(), "dir"));
    EXPECT_EQ(0, Environment_private_CheckExistance(scratch.at("dir").c_str(), "none"));
    EXPECT_EQ(0, Environment_private_CheckExistance(scratch.at("dir").c_str(), "long"))
        << "a dangling link does not count";
    EXPECT_EQ(0, Environment_private_CheckExistance(scratch.path().c_str(),
                                                    std::string(5000, 'n').c_str()))
        << "longer than any name stat accepts";
    // isLink looks at the entry itself, so the dangling dir/long counts as a link although the
    // existence check above denies it. A plain file and an absent name both give 0.
    EXPECT_EQ(1, Environment_isLink(scratch.at("dir/link").c_str()));
    EXPECT_EQ(1, Environment_isLink(scratch.at("dir/long").c_str()));
    EXPECT_EQ(0, Environment_isLink(scratch.at("dir/file").c_str()));
    EXPECT_EQ(0, Environment_isLink(scratch.at("dir/none").c_str()));

    char* target = Environment_readLink(scratch.at("dir/link").c_str());
    EXPECT_STREQ("file", target);
    free_CharString(target);
    target = Environment_readLink(scratch.at("dir/long").c_str());
    EXPECT_STREQ(longTarget.c_str(), target) << "targets longer than the first buffer";
    free_CharString(target);
    EXPECT_EQ(nullptr, Environment_readLink(scratch.at("dir/file").c_str()));
    EXPECT_EQ(nullptr, Environment_readLink(scratch.at("dir/none").c_str()));
}

TEST_F(EnvironmentTest, VariablesAreReadAndSet) {
    const char* name = "CORVANE_CORE_BASE_TEST_VARIABLE";
    ::unsetenv(name);
    EXPECT_STREQ("", Environment_getEnvironmentVariable(name));
    EXPECT_EQ(0, Environment_setEnvironmentVariable(name, "one", 1));
    EXPECT_STREQ("one", Environment_getEnvironmentVariable(name));
    // With the last argument 0 an existing value stays, and the call still answers 0 for success;
    // the answer alone does not tell whether the value changed.
    EXPECT_EQ(0, Environment_setEnvironmentVariable(name, "two", 0));
    EXPECT_STREQ("one", Environment_getEnvironmentVariable(name)) << "no overwrite asked";
    EXPECT_EQ(0, Environment_setEnvironmentVariable(name, "two", 1));
    EXPECT_STREQ("two", Environment_getEnvironmentVariable(name));
    EXPECT_EQ(-1, Environment_setEnvironmentVariable("", "x", 1));
    ::unsetenv(name);
    EXPECT_EQ('/', Environment_getFileSeparator());
}

// Every way of finding the executable, under each failing request: a whole
// record or none, never one that took the shortage for a missing file.
TEST_F(EnvironmentTest, ShortMemoryAnswersNullAndKeepsNothing) {
    program("opt/real/velorin2html");
    scratch.makeSymbolicLink("lib/velorin2html", scratch.at("opt/real/velorin2html"));
    // From bin the first hop gives bin/../lib/velorin2html and the second an absolute target, so
    // the expected location has no .. in it.
    scratch.makeSymbolicLink("bin/velorin2html", "../lib/velorin2html");
    program("work/tools/tool");
    std::string longTarget;
    while (longTarget.size() < 1500) {
        longTarget += "segment/";
    }
    scratch.makeSymbolicLink("dir/long", longTarget);
    // The first entry does not exist, so the search has to go past a folder without a match.
    const std::string path = "/nonexistent:" + scratch.at("bin");
    setPath(path);
    scratch.enter("work");
    auto located = [&path](const std::string& programName, const std::string& location,
                           const std::string& directory) {
        IEnvironment* environment = new_Environment(programName.c_str());
        // The second argument is evaluated even when no record was made, hence its own null check.
        Outcome outcome =
            outcomeOf(environment != nullptr,
                      environment && location == environment->executableLocation &&
                          directory == environment->directoryContainingExecutable &&
                          CharString_endsWith(location.c_str(), environment->executableName) &&
                          path == environment->path);
        free_Environment(environment);
        return outcome;
    };
    // Made before the sweep, so that only the search itself meets failing requests.
    IEnvironment* searching = new_Environment(scratch.at("opt/real/velorin2html").c_str());
    ASSERT_NE(nullptr, searching);
    const TemporaryFolder& s = scratch;
    sweepAllocatingCalls({
        {"on PATH through links",
         [&] { return located("velorin2html", s.at("opt/real/velorin2html"), s.at("opt/real")); }},
        {"in the working directory",
         [&] { return located("./velorin2html", s.at("work/velorin2html"), s.at("work")); }},
        {"under the working directory",
         [&] { return located("tools/tool", s.at("work/tools/tool"), s.at("work/tools")); }},
        {"without a program name", [&] { return located("", s.at("work") + "/", s.at("work")); }},
        {"searchPathFor",
         [&] {
             return textOutcome(Environment_searchPathFor(searching, "velorin2html"), s.at("bin"));
         }},
        {"readLink beyond the first buffer",
         [&] { return textOutcome(Environment_readLink(s.at("dir/long").c_str()), longTarget); }},
    });
    free_Environment(searching);
}

} // namespace
