// The command as it is built and installed: the build-tree executable finds
// the shipped stylesheet, the installation puts the command, its LaTeX link
// and the stylesheet where the command looks, the stylesheet survives having
// its lines joined, the shipped guide converts cleanly, and the README shows
// the LaTeX preamble the converter writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ConverterRun.h"

namespace fs = std::filesystem;

namespace {

// The stylesheet is taken from the source tree, so an outdated copy in the build folder or in an
// installation shows up as a difference.
const std::string SHIPPED_STYLESHEET =
    std::string(VELORIN_SOURCE_DIR) + "/resources/css/velorin.css";
const std::string GUIDE = std::string(VELORIN_SOURCE_DIR) + "/examples/guide.vel";
const std::string README = std::string(VELORIN_SOURCE_DIR) + "/README.md";

// The stylesheet as the page embeds it: its lines run together.
std::string joinedLines(const std::string& text) {
    // A carriage return goes too, so a stylesheet with Windows line ends joins to the same text:
    // the lines "a {", "b: c;" and "}" give "a {b: c;}".
    std::string joined;
    for (char c : text) {
        if (c != '\n' && c != '\r') {
            joined += c;
        }
    }
    return joined;
}

// The complete element, with one line break after the opening tag and one before the closing tag.
// Tests search for it as a whole, so a shortened or altered stylesheet fails just as a missing one
// does.
std::string styleElementOf(const std::string& stylesheet) {
    return "<style type='text/css'>\n" + joinedLines(stylesheet) + "\n</style>\n";
}

// The build keeps a copy of the stylesheet at BUILD/share/css, where the
// converter's installed-layout lookup finds it wherever the build folder is.
TEST(BuildTree, ConverterFindsTheShippedStylesheetInTheBuildTree) {
    ConverterFolder folder;
    folder.writeFile("a.vel", "text\n");
    RunOutcome result = folder.run(velorin2html(), {"a.vel"});
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("", result.standardError);
    EXPECT_NE(std::string::npos,
              result.standardOutput.find(styleElementOf(readFile(SHIPPED_STYLESHEET))));
}

TEST(BuildTree, LatexLinkStandsBesideTheConverter) {
    fs::path link = fs::path(VELORIN2HTML_EXECUTABLE).parent_path() / "velorin2tex";
    // This has to stop the test on failure, because read_symlink throws for something that is not
    // a link.
    ASSERT_TRUE(fs::is_symlink(link));
    // read_symlink gives the target as written, without resolving it. A bare file name keeps the
    // link working when the folder is moved or installed elsewhere.
    EXPECT_EQ("velorin2html", fs::read_symlink(link).string());
}

TEST(Installation, PutsCommandLinkAndStylesheetWhereTheCommandLooks) {
    ConverterFolder prefix;
    // The single quotes keep blanks in the paths from splitting them in the shell; a path that
    // holds a single quote itself would break the command. The normal output is thrown away, while
    // error messages still reach the test's log.
    std::string install = std::string("'") + VELORIN_CMAKE_COMMAND + "' --install '" +
                          VELORIN_BINARY_DIR + "' --prefix '" + prefix.path() +
                          "' --component velorin2html >/dev/null";
    // Everything below needs the installed files, so a failed installation ends the test here.
    ASSERT_EQ(0, std::system(install.c_str()));

    std::string bin = prefix.at("bin");
    EXPECT_EQ(0, ::access((bin + "/velorin2html").c_str(), X_OK));
    ASSERT_TRUE(fs::is_symlink(bin + "/velorin2tex"));
    EXPECT_EQ("velorin2html", fs::read_symlink(bin + "/velorin2tex").string());
    std::string stylesheet = readFile(SHIPPED_STYLESHEET);
    EXPECT_EQ(stylesheet, prefix.readFile("share/css/velorin.css"));

    // One input serves both runs: the line ".Heading" has to come out as a heading of level two in
    // HTML and as a section in LaTeX.
    prefix.writeFile("a.vel", ".Heading\n");
    RunOutcome html = prefix.run(bin + "/velorin2html", {"a.vel"});
    EXPECT_EQ(0, html.status);
    EXPECT_NE(std::string::npos, html.standardOutput.find(styleElementOf(stylesheet)));
    EXPECT_NE(std::string::npos, html.standardOutput.find("<h2 class='h2'>Heading</h2>\n"));

    // No format is given: the name of the link is what selects LaTeX, so this also shows that the
    // program sees the name it was called by and not the link's target.
    RunOutcome tex = prefix.run(bin + "/velorin2tex", {"a.vel"});
    EXPECT_EQ(0, tex.status);
    // Position 0 demands that the output begins with this line; anything printed before it fails
    // the test.
    EXPECT_EQ(0u, tex.standardOutput.find("\\documentclass[]{article}\n"));
    EXPECT_NE(std::string::npos, tex.standardOutput.find("\\section{Heading}\n"));
}

// The page joins the stylesheet's lines with nothing between them, so no line
// may end inside a declaration or selector, and no comment may run to the end
// of a line.
TEST(ShippedStylesheet, ReadsTheSameWithItsLinesJoined) {
    std::istringstream lines(readFile(SHIPPED_STYLESHEET));
    std::string line;
    int number = 0;
    bool inComment = false;
    while (std::getline(lines, line)) {
        ++number;
        std::size_t last = line.find_last_not_of(" \t\r");
        // The opening mark is looked at before the closing one, so a comment that begins and ends
        // on the same line leaves inComment false, and the line's ending is still checked.
        if (line.find("/*") != std::string::npos)
            inComment = true;
        if (line.find("*/") != std::string::npos)
            inComment = false;
        // This stands before the skip below, so it also covers lines inside comments. As a result
        // the stylesheet cannot contain an address with a double slash.
        EXPECT_EQ(std::string::npos, line.find("//")) << "line " << number << ": " << line;
        if (last == std::string::npos || inComment) {
            continue;
        }
        std::string ending = line.substr(last);
        // After these endings the next line can follow directly. Without one, words could fuse: a
        // line "h1" followed by "p {" would join to "h1p {". The test for last > 0 keeps last - 1
        // from wrapping around on a line with a single character.
        bool safe = ending == "{" || ending == "}" || ending == ";" || ending == "," ||
                    (last > 0 && line.substr(last - 1, 2) == "*/");
        EXPECT_TRUE(safe) << "line " << number << " ends inside a rule: " << line;
    }
    // An unclosed comment would make the loop skip the rest of the stylesheet unchecked, so it
    // must not pass quietly.
    EXPECT_FALSE(inComment) << "a comment is not closed";
}

TEST(ShippedGuide, ConvertsToHtmlShowingEveryConstruct) {
    ConverterFolder folder;
    RunOutcome result = folder.run(velorin2html(), {"--content-only", GUIDE});
    EXPECT_EQ(0, result.status);
    // The fragments stop where the guide's own words begin, so its text can be edited freely as
    // long as each construct still occurs somewhere.
    const char* const constructs[] = {"<h1 class='h1'>",
                                      "<p class='subtitle'>",
                                      "<h2 class='h2'>",
                                      "<h3 class='h3'>",
                                      "<p class='paragraph'>",
                                      "<i>",
                                      "<u>",
                                      "<b>",
                                      "<ul>\n<li>",
                                      "<ol>\n<li>",
                                      "<pre>\n",
                                      "<blockquote>\n",
                                      "</blockquote>\n",
                                      "<p class='marginnote'>\n",
                                      "<table class='references'>\n",
                                      "<a href='#",
                                      "</table>\n"};
    for (const char* construct : constructs) {
        // Each search starts at the beginning of the output, so the order of the constructs does
        // not matter.
        EXPECT_NE(std::string::npos, result.standardOutput.find(construct)) << construct;
    }
    std::istringstream errors(result.standardError);
    std::string line;
    while (std::getline(errors, line)) {
        // This one line is tolerated on standard error, any number of times or not at all; any
        // other line fails.
        EXPECT_EQ("Page::parseReference", line) << "the guide should convert without a diagnostic";
    }
}

TEST(ShippedGuide, ConvertsToLatexWithItsBibliography) {
    ConverterFolder folder;
    RunOutcome result = folder.run(velorin2html(), {"--format", "tex", GUIDE});
    EXPECT_EQ(0, result.status);
    // None of the section commands is found inside another: the star or the "sub" stands between
    // the backslash and the brace, so each needs its own occurrence.
    const char* const constructs[] = {"\\title{",
                                      "\\author{",
                                      "\\maketitle\n",
                                      "\\section{",
                                      "\\section*{",
                                      "\\subsection{",
                                      "\\emph{",
                                      "\\underline{",
                                      "\\textbf{",
                                      "\\begin{itemize}\n",
                                      "\\begin{enumerate}\n",
                                      "\\begin{verbatimtab}\n",
                                      "\\begin{quote}\n",
                                      "\\marginpar{",
                                      "\\cite{",
                                      "\\begin{thebibliography}",
                                      "\\end{thebibliography}\n"};
    for (const char* construct : constructs) {
        EXPECT_NE(std::string::npos, result.standardOutput.find(construct)) << construct;
    }
}

// The README lists the preamble's lines that choose by engine, to be read
// and copied: they must be the ones the converter writes.
TEST(Readme, ShowsThePreambleLinesBetweenTheFixedPackagesAndMakeindex) {
    ConverterFolder folder;
    // An empty input is enough, because the lines compared belong to the preamble.
    folder.writeFile("empty.vel", "");
    RunOutcome result = folder.run(velorin2html(), {"--format", "tex", "empty.vel"});
    ASSERT_EQ(0, result.status);
    const std::string& document = result.standardOutput;
    const std::string fixedEnd = "\\usepackage{textcomp}\n";
    const std::size_t start = document.find(fixedEnd);
    const std::size_t end = document.find("\\makeindex\n");
    // Both marks must be there and in this order before the subtraction below; otherwise the
    // unsigned positions would wrap around and substr could throw or return the wrong text.
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos && start < end) << document;
    // start is where the textcomp line begins, so its 22 characters are skipped: with start 100
    // and end 200, the piece begins at 122 and is 78 characters long.
    const std::string engineLines =
        document.substr(start + fixedEnd.size(), end - start - fixedEnd.size());
    // The code fences are part of the search, so the README's block must hold exactly these lines:
    // one more, one fewer or a changed blank makes it fail.
    EXPECT_NE(std::string::npos, readFile(README).find("```latex\n" + engineLines + "```\n"))
        << "the README's preamble block differs from:\n"
        << engineLines;
}

} // namespace
