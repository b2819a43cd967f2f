// Tests of the core path parser: the textual forms of file names and URLs.
#include <corvane.core.io/Path.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

#include "AllocationSweep.h"
#include "BalancedTest.h"
#include "TemporaryFolder.h"

using namespace corvane::core::io;
using corvane::core::base::free_CharString;

namespace {

// Declared ahead because the fixture's parsedAs takes a reference to it, while the definition
// comes after the fixture.
struct PathCase;

// Runs each test inside a fresh working directory TOP/work, so that the
// absolute forms of relative names are known: "$CWD" stands for TOP/work and
// "$TOP" for TOP in the expected texts.
class CorePathTest : public BalancedTest {
protected:
    // The base SetUp has to be called explicitly, since the override replaces it, and it runs
    // before the directory is entered.
    void SetUp() override {
        BalancedTest::SetUp();
        directory.enter();
    }

    // Replaces each occurrence of both tokens, so "$CWD/../x" becomes TOP/work/../x, while a text
    // without tokens, such as "C:/dir/f.txt", comes back unchanged. Each search restarts at the
    // beginning of the text, so the loop ends only if the directory paths do not themselves
    // contain a token.
    std::string expand(const char* expected) const {
        std::string text = expected;
        for (auto [token, value] : {std::pair<std::string, std::string>{"$CWD", workDirectory},
                                    std::pair<std::string, std::string>{"$TOP", topDirectory}}) {
            for (size_t at = text.find(token); at != std::string::npos; at = text.find(token)) {
                text.replace(at, token.size(), value);
            }
        }
        return text;
    }

    // True when path holds every form the case expects.
    bool parsedAs(const IPath* path, const PathCase& c) const;

    // Must stay above the two references: members are initialised in declaration order, and both
    // are bound to what this object returns.
    TemporaryFolder directory{"corvane-io", "work"};
    const std::string& topDirectory = directory.top();
    const std::string& workDirectory = directory.path();
};

// One row of expectations. Rows are filled by position, so the field order must match the columns
// of PATH_CASES. Every field except basename must be non-null, because std::string is built from
// it. Only absolute and dirname pass through expand, so the "$" tokens have a meaning in those two
// alone.
struct PathCase {
    const char* text;
    const char* protocol;
    const char* hostname;
    const char* volume;
    // The trimmed text without protocol, host and volume, with backslashes turned into slashes but
    // dot segments kept. It is also what getNativeFormat is expected to return.
    const char* common;
    // The common form with dot segments, doubled slashes and a trailing slash resolved:
    // "/a/./b/../c/" becomes "/a/c".
    const char* condensed;
    // A relative file name gets "$CWD/" before its common form. A rooted one gets its volume
    // before the condensed form, with one colon whether the volume reads "C" or "C:".
    const char* absolute;
    // The absolute form up to its last slash, so "$CWD/a//b" leaves "$CWD/a/". The empty text
    // gives "$CWD/", whose trailing slash does not count, hence "$TOP".
    const char* dirname;
    const char* basename; // null: the path has no base name
    // Includes the dot and is empty when there is none. For "../x" the last dot is the second one
    // of "..", which gives "./x".
    const char* extension;
};

// The short-memory test picks the "C:\\dir\\f.txt" row by its index 4, so a row inserted above it
// changes what that test copies.
const PathCase PATH_CASES[] = {
    // text, protocol, host, volume, common, condensed, absolute, dirname, basename, extension
    {"  notes.txt  ", "file", "", "", "notes.txt", "notes.txt", "$CWD/notes.txt", "$CWD",
     "notes.txt", ".txt"},
    {"\tdir\\sub\\f.tar.gz ", "file", "", "", "dir/sub/f.tar.gz", "dir/sub/f.tar.gz",
     "$CWD/dir/sub/f.tar.gz", "$CWD/dir/sub", "f.tar.gz", ".gz"},
    {"my file.txt", "file", "", "", "my file.txt", "my file.txt", "$CWD/my file.txt", "$CWD",
     "my file.txt", ".txt"},
    {"notes.txt\nsecond line", "file", "", "", "notes.txt", "notes.txt", "$CWD/notes.txt", "$CWD",
     "notes.txt", ".txt"},
    {"C:\\dir\\f.txt", "file", "", "C", "/dir/f.txt", "/dir/f.txt", "C:/dir/f.txt", "C:/dir",
     "f.txt", ".txt"},
    // A colon always splits off a volume in a file name, and a relative rest
    // loses it in the absolute form.
    {"a:b", "file", "", "a", "b", "b", "$CWD/b", "$CWD", "b", ""},
    {"/a/./b/../c/", "file", "", "", "/a/./b/../c/", "/a/c", "/a/c", "/a", "c", ""},
    {"/a/b/../../..", "file", "", "", "/a/b/../../..", "/..", "/..", "", "..", "."},
    // The relative part of an absolute form is not condensed.
    {"a//b", "file", "", "", "a//b", "a/b", "$CWD/a//b", "$CWD/a/", "b", ""},
    {"../x", "file", "", "", "../x", "../x", "$CWD/../x", "$CWD/..", "x", "./x"},
    {"../../x", "file", "", "", "../../x", "../../x", "$CWD/../../x", "$CWD/../..", "x", "./x"},
    {"./a/.", "file", "", "", "./a/.", "a", "$CWD/./a/.", "$CWD/./a", ".", ""},
    // The extension is taken from the last dot anywhere in the condensed form.
    {"/x.d/file", "file", "", "", "/x.d/file", "/x.d/file", "/x.d/file", "/x.d", "file", ".d/file"},
    {"/", "file", "", "", "/", "/", "/", "", nullptr, ""},
    {"", "file", "", "", "", "", "$CWD/", "$TOP", "work", ""},
    {"file://host/c:/dir/f", "file", "host", "C:", "/dir/f", "/dir/f", "C:/dir/f", "C:/dir", "f",
     ""},
    // A host of one character is not taken.
    {"data://x/a", "data", "", "", "/a", "/a", "/a", "", "a", ""},
    {"file:///home/u/x.vel", "file", "", "", "/home/u/x.vel", "/home/u/x.vel", "/home/u/x.vel",
     "/home/u", "x.vel", ".vel"},
    {"http://example.org/docs/./a/../index.html", "http", "example.org", "",
     "/docs/./a/../index.html", "/docs/index.html", "/docs/index.html", "/docs", "index.html",
     ".html"},
    {" https://h1\\x/y ", "https", "h1\\x", "", "/y", "/y", "/y", "", "y", ""},
    // No slash after the host: no path at all.
    {"http://host", "http", "host", "", "", "", "", "", nullptr, ""},
    {"ftp://h1/d:", "ftp", "h1", "D:", "", "", "D:", "", "D:", ""},
};

// Folds the comparisons into one bool, so that a memory sweep can judge a result without raising
// test failures itself. The path must not be null. A null base name is matched against null
// separately, because std::string cannot be compared with a null pointer. getType is not covered
// here.
bool CorePathTest::parsedAs(const IPath* path, const PathCase& c) const {
    const char* basename = path->getBasename(path);
    return std::string(c.text) == path->getOriginal(path) &&
           std::string(c.protocol) == path->getProtocol(path) &&
           std::string(c.hostname) == path->getHostname(path) &&
           std::string(c.volume) == path->getVolume(path) &&
           std::string(c.common) == path->getCommon(path) &&
           std::string(c.condensed) == path->getCondensed(path) &&
           expand(c.absolute) == path->getAbsolute(path) &&
           expand(c.dirname) == path->getDirname(path) &&
           (c.basename ? basename && std::string(c.basename) == basename : !basename) &&
           std::string(c.extension) == path->getExtension(path) &&
           std::string(c.common) == path->getNativeFormat(path);
}

TEST_F(CorePathTest, ParsesEveryFormOfFileNamesAndUrls) {
    for (const PathCase& c : PATH_CASES) {
        // The brackets make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE(std::string("text: [") + c.text + "]");
        IPath* path = new_Path(c.text);
        ASSERT_NE(nullptr, path);
        EXPECT_STREQ(c.text, path->getOriginal(path));
        EXPECT_STREQ(c.protocol, path->getProtocol(path));
        EXPECT_STREQ(c.hostname, path->getHostname(path));
        EXPECT_STREQ(c.volume, path->getVolume(path));
        EXPECT_STREQ(c.common, path->getCommon(path));
        EXPECT_STREQ(c.condensed, path->getCondensed(path));
        // expand returns a std::string, so EXPECT_EQ compares the characters here and not two
        // pointers.
        EXPECT_EQ(expand(c.absolute), path->getAbsolute(path));
        EXPECT_EQ(expand(c.dirname), path->getDirname(path));
        if (c.basename) {
            EXPECT_STREQ(c.basename, path->getBasename(path));
        } else {
            EXPECT_EQ(nullptr, path->getBasename(path));
        }
        EXPECT_STREQ(c.extension, path->getExtension(path));
        EXPECT_STREQ(c.common, path->getNativeFormat(path));
        // The type is 0 for file names and URLs alike.
        EXPECT_EQ(0, path->getType(path));
        path = free_Path(path);
        EXPECT_EQ(nullptr, path);
    }
}

TEST_F(CorePathTest, IsAbsoluteLooksAtTheFirstCharacterOfTheTrimmedText) {
    const struct {
        const char* text;
        int absolute;
    } cases[] = {{"/x", 1}, {"  /x", 1}, {"C:/x", 0}, {"x/y", 0}, {"", 0}, {"file:///x", 0}};
    for (const auto& c : cases) {
        IPath* path = new_Path(c.text);
        EXPECT_EQ(c.absolute, Path_isAbsolute(path)) << c.text;
        free_Path(path);
    }
}

TEST_F(CorePathTest, HasExtensionComparesTheWholeExtensionWithItsDot) {
    IPath* path = new_Path("report.html");
    EXPECT_EQ(1, Path_hasExtension(path, ".html"));
    EXPECT_EQ(0, Path_hasExtension(path, "html"));
    EXPECT_EQ(0, Path_hasExtension(path, ".htm"));
    EXPECT_EQ(0, Path_hasExtension(path, ".HTML"));
    free_Path(path);
}

TEST_F(CorePathTest, CondensePathResolvesDotSegments) {
    // In "a/../../x" the first ".." cancels "a" and the second has nothing left to cancel, so
    // "../x" remains. The same holds below a root: "/a/b/../../.." ends as "/..", not "/".
    const struct {
        const char* text;
        const char* condensed;
    } cases[] = {
        {"/a/./b/../c/", "/a/c"}, {"a//b", "a/b"}, {"../x", "../x"}, {"../../x", "../../x"},
        {"a/../../x", "../x"},    {"/", "/"},      {"", ""},         {"\\a\\.\\b", "/a/b"},
        {"a/b/..", "a"},          {"//", "/"},     {"..", ".."},     {"/a/b/../../..", "/.."}};
    for (const auto& c : cases) {
        char* condensed = Path_condensePath(c.text);
        EXPECT_STREQ(c.condensed, condensed) << c.text;
        // The condensed text belongs to the caller.
        free_CharString(condensed);
    }
}

TEST_F(CorePathTest, CopyParsesTheOriginalTextAgain) {
    IPath* path = new_Path("  v:\\a\\..\\b.txt ");
    IPath* copy = path->copy(path);
    // The copy must be a separate record, since both are freed below.
    ASSERT_NE(path, copy);
    EXPECT_STREQ(path->getOriginal(path), copy->getOriginal(copy));
    EXPECT_STREQ("v", copy->getVolume(copy));
    EXPECT_STREQ("/b.txt", copy->getCondensed(copy));
    EXPECT_STREQ(path->getAbsolute(path), copy->getAbsolute(copy));
    free_Path(path);
    free_Path(copy);
}

TEST_F(CorePathTest, CurrentDirectoryIsTheWorkingDirectory) {
    IPath* path = Path_GetCurrentDirectory();
    ASSERT_NE(nullptr, path);
    // No trailing slash here, unlike the absolute form "$CWD/" of an empty text.
    EXPECT_EQ(workDirectory, path->getAbsolute(path));
    EXPECT_STREQ("work", path->getBasename(path));
    EXPECT_EQ(topDirectory, path->getDirname(path));
    free_Path(path);
}

TEST_F(CorePathTest, ClassOperationsAndStubs) {
    IPath* path = new_Path("x");
    EXPECT_EQ('/', path->GetFileSeparator());
    // Returns an empty text that the caller frees, whatever the path holds here ("x");
    // getNativeFormat is the call that yields the common form.
    char* native = path->convertToNative(path);
    EXPECT_STREQ("", native);
    free_CharString(native);
    // Releases the record through its own function pointer, so no free_Path follows.
    EXPECT_EQ(nullptr, path->free(path));
}

TEST_F(CorePathTest, NullTextParsesAsEmpty) {
    IPath* path = new_Path(nullptr);
    ASSERT_NE(nullptr, path);
    // A null text is stored as an empty string, so the getter does not hand the null back.
    EXPECT_STREQ("", path->getOriginal(path));
    EXPECT_STREQ("", path->getCommon(path));
    free_Path(path);
}

// Every parse under each failing request: the whole record or null, and
// nothing kept.
TEST_F(CorePathTest, ShortMemoryAnswersNullAndKeepsNothing) {
    // Takes over the path: it is judged first and then freed, so each call leaves nothing behind.
    // The && keeps parsedAs away from a null path.
    auto parsed = [this](IPath* path, const PathCase& c) {
        Outcome outcome = outcomeOf(path != nullptr, path && parsedAs(path, c));
        free_Path(path);
        return outcome;
    };
    std::vector<AllocatingCall> calls;
    for (const PathCase& c : PATH_CASES) {
        // Capturing c by reference is sound, since it refers to an element of the static table and
        // not to a loop-local copy; parsed lives until the end of the test.
        calls.push_back({c.text, [&parsed, &c] { return parsed(new_Path(c.text), c); }});
    }
    // Created outside the swept calls and kept until after the sweep, because the copy and
    // convertToNative calls read it each time they run.
    IPath* original = new_Path(PATH_CASES[4].text);
    ASSERT_NE(nullptr, original);
    calls.push_back({"copy", [&] { return parsed(Path_copy(original), PATH_CASES[4]); }});
    // This path has no row in the table, so two of its forms are checked directly.
    calls.push_back({"GetCurrentDirectory", [&] {
                         IPath* path = Path_GetCurrentDirectory();
                         Outcome outcome = outcomeOf(
                             path != nullptr, path && expand("$CWD") == path->getAbsolute(path) &&
                                                  std::string("work") == path->getBasename(path));
                         free_Path(path);
                         return outcome;
                     }});
    // "a\\.\\b/../../../c/" has three ".." after "a" and "b": two cancel them, the third stays,
    // and the trailing slash goes, leaving "../c".
    calls.push_back({"condensePath",
                     [] { return textOutcome(Path_condensePath("a\\.\\b/../../../c/"), "../c"); }});
    calls.push_back(
        {"convertToNative", [&] { return textOutcome(Path_convertToNative(original), ""); }});
    sweepAllocatingCalls(calls);
    free_Path(original);
}

} // namespace
