// Tests of the object-layer Path: the forms it forwards and caches.
#include <corvane.io/Path.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <unistd.h>

using corvane::base::String;
using corvane::io::Path;

namespace {

// Answers a string of its own, copied from the buffer before that goes out of scope, or an empty
// one if the system call fails.
std::string workingDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

TEST(PathTest, AnswersTheParsedFormsAsStrings) {
    // The first row shows how the forms differ. The original keeps its outer blanks; the common
    // form turns backslashes into slashes but keeps the ".."; the condensed form resolves it to
    // "/f.txt"; the absolute form puts the volume back in front, "C:/f.txt". For the http row the
    // host appears in neither the path nor the absolute form.
    const struct {
        const char* text;
        const char* protocol;
        const char* hostname;
        const char* volume;
        const char* common;
        const char* condensed;
        const char* absolute;
        const char* dirname;
        const char* basename;
        const char* extension;
    } cases[] = {
        {" C:\\dir\\..\\f.txt ", "file", "", "C", "/dir/../f.txt", "/f.txt", "C:/f.txt",
         "C:", "f.txt", ".txt"},
        {"http://host.org/a/./b.html", "http", "host.org", "", "/a/./b.html", "/a/b.html",
         "/a/b.html", "/a", "b.html", ".html"},
        {"/", "file", "", "", "/", "/", "/", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Path path(c.text);
        EXPECT_STREQ(c.text, path.getOriginal().getChars());
        EXPECT_STREQ(c.protocol, path.getProtocol().getChars());
        EXPECT_STREQ(c.hostname, path.getHostname().getChars());
        EXPECT_STREQ(c.volume, path.getVolume().getChars());
        EXPECT_STREQ(c.common, path.getPath().getChars());
        EXPECT_STREQ(c.common, path.getViewable().getChars());
        EXPECT_STREQ(c.condensed, path.getCanonical().getChars());
        EXPECT_STREQ(c.condensed, path.getCondensed().getChars());
        EXPECT_STREQ(c.absolute, path.getAbsolute().getChars());
        EXPECT_STREQ(c.dirname, path.getDirname().getChars());
        EXPECT_STREQ(c.basename, path.getBasename().getChars());
        EXPECT_STREQ(c.extension, path.getExtension().getChars());
        EXPECT_EQ(0, path.getType());
        EXPECT_FALSE(path.exists());
    }
}

// Compares addresses, not texts: the getters return references to strings the Path keeps, so
// repeated calls must give the same object. Canonical and condensed hold equal text in two
// separate objects.
TEST(PathTest, KeepsEachFormOnceAndSharesTheAliases) {
    Path path("dir/./name.txt");
    EXPECT_EQ(&path.getPath(), &path.getPreferred());
    EXPECT_EQ(&path.getPath(), &path.getPath());
    EXPECT_EQ(&path.getDirname(), &path.getDirectory());
    EXPECT_NE(&path.getCanonical(), &path.getCondensed());
    EXPECT_TRUE(path.getCanonical().equals(path.getCondensed()));
    EXPECT_EQ(&path.getExtension(), &path.getExtension());
}

TEST(PathTest, RelativeNamesAreMadeAbsoluteWithTheWorkingDirectory) {
    Path path("  notes.txt  ");
    // The outer blanks are gone before the working directory is put in front.
    EXPECT_EQ(workingDirectory() + "/notes.txt", path.getAbsolute().getChars());
    EXPECT_STREQ("notes.txt", path.getBasename().getChars());
}

TEST(PathTest, ACopyIsParsedAgainFromTheOriginalText) {
    String text(" v:a\\b ");
    Path original(text);
    Path copy(original);
    // The outer blanks survive in the copy, so it was made from the original text and not from a
    // parsed form. The text sits in a string of the copy's own, so neither Path depends on the
    // other's lifetime.
    EXPECT_STREQ(" v:a\\b ", copy.getOriginal().getChars());
    EXPECT_NE(&original.getOriginal(), &copy.getOriginal());
    EXPECT_STREQ("v", copy.getVolume().getChars());
    EXPECT_STREQ("a/b", copy.getPath().getChars());
}

TEST(PathTest, ChildPathJoinsTheAbsoluteFormAndTheName) {
    Path parent("/home/a");
    // The caller owns the child. Its text is the parent's absolute form, a slash and the name.
    std::unique_ptr<Path> child(parent.childPath(String("b")));
    EXPECT_STREQ("/home/a/b", child->getOriginal().getChars());
    EXPECT_STREQ("/home/a", child->getDirname().getChars());
}

TEST(PathTest, CurrentDirectoryAndSeparator) {
    EXPECT_EQ('/', Path::getFileSeparator());
    // Also a new object that the caller has to delete.
    std::unique_ptr<Path> current(Path::getCurrentDirectory());
    ASSERT_NE(nullptr, current);
    EXPECT_EQ(workingDirectory(), current->getOriginal().getChars());
    EXPECT_EQ(workingDirectory(), current->getAbsolute().getChars());
}

} // namespace
