// Hostile inputs: the real converter on documents built to break it (huge,
// binary, unterminated, deeply nested) and on files and output targets that
// fail. Every run must end by itself with the expected exit status and
// exactly the expected standard error, never by a signal or a hang, and
// must leave every input file as it was. The big inputs are generated here,
// at test time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ConverterRun.h"

namespace {

const std::string CONTENT_START = "<div class='velorin'>\n";
const std::string CONTENT_END = "</div>\n";
const std::string TEX_BODY_START = "\\begin{document}\n";
const std::string TEX_END = "\\end{document}\n";

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

std::string withoutLastLineEnd(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string htmlParagraph(const std::string& line) {
    return "<p class='paragraph'>\n" + line + "\n</p>\n";
}

std::string texParagraph(const std::string& line) {
    return "\n" + line + "\n\n";
}

// What follows the preamble of a LaTeX document; fails the test when there
// is no preamble.
std::string texBody(const std::string& document) {
    const std::size_t start = document.find(TEX_BODY_START);
    if (document.rfind("\\documentclass[", 0) != 0 || start == std::string::npos) {
        ADD_FAILURE() << "no LaTeX preamble in an output of " << document.size() << " bytes";
        return document;
    }
    return document.substr(start + TEX_BODY_START.size());
}

// A short description of a long output, so that a failure does not print
// megabytes.
std::string describe(const std::string& text) {
    if (text.size() <= 400) {
        return text;
    }
    std::ostringstream shown;
    shown << text.substr(0, 200) << "\n[... " << text.size() - 400 << " bytes ...]\n"
          << text.substr(text.size() - 200);
    return shown.str();
}

#define EXPECT_SAME_TEXT(expected, actual)                                                         \
    do {                                                                                           \
        const std::string expectedText = (expected);                                               \
        const std::string actualText = (actual);                                                   \
        EXPECT_TRUE(expectedText == actualText)                                                    \
            << "expected " << expectedText.size() << " bytes:\n"                                   \
            << describe(expectedText) << "\nactual " << actualText.size() << " bytes:\n"           \
            << describe(actualText);                                                               \
    } while (false)

// Runs the converter and checks what every run owes: it ended by itself
// and changed none of the files that were there before it.
RunOutcome runChecked(const ConverterFolder& folder, const std::string& program,
                      const std::vector<std::string>& arguments, StandardOutput output) {
    const auto before = folder.snapshot();
    RunOutcome outcome = folder.run(program, arguments, output);
    EXPECT_TRUE(outcome.ending.rfind("exit ", 0) == 0)
        << "the converter ended by " << outcome.ending << "; standard error:\n"
        << describe(outcome.standardError);
    for (const auto& file : before) {
        EXPECT_TRUE(folder.exists(file.first)) << "the run removed " << file.first;
        if (folder.exists(file.first) && !folder.isDirectory(file.first)) {
            EXPECT_TRUE(folder.readFile(file.first) == file.second)
                << "the run modified the input file " << file.first;
        }
    }
    return outcome;
}

// ---------------------------------------------------------------------------
// Documents that convert: status 0 and the exact output in both formats.

struct DocumentCase {
    const char* name;
    std::function<std::string()> input;
    std::function<std::string()> htmlContent;
    std::function<std::string()> texBody;
    // Standard error of the HTML run (the LaTeX run writes none).
    std::string htmlStandardError;
};

// 8 bytes a line, so that 1,310,720 lines make 10 MB.
const std::string VERBATIM_LINE = "a<b & c\n";
const std::string NOTE_LINE = "note ~\n";
const std::size_t TEN_MEGABYTES = 10u << 20;

const DocumentCase DOCUMENT_CASES[] = {
    {"EmptyFile", [] { return std::string(); }, [] { return std::string(); },
     [] { return std::string(); }, ""},
    {"NulBytes", [] { return std::string(1u << 20, '\0'); }, [] { return std::string(); },
     [] { return std::string(); }, ""},
    {"TwentyMegabyteLineWithoutLineEnd", [] { return repeated("word ", 4000000); },
     [] { return htmlParagraph(repeated("word ", 4000000)); },
     [] { return texParagraph(repeated("word ", 4000000)); }, ""},
    {"MillionCommentMarkers", [] { return repeated("!\n", 1000000) + "after\n"; },
     [] { return htmlParagraph("after"); }, [] { return texParagraph("after"); }, ""},
    {"VerbatimRunLeftOpenOverTenMegabytes",
     [] {
         return "~\n" +
                withoutLastLineEnd(repeated(VERBATIM_LINE, TEN_MEGABYTES / VERBATIM_LINE.size()));
     },
     [] {
         return "<pre>\n" + repeated("a&lt;b & c\n", TEN_MEGABYTES / VERBATIM_LINE.size()) +
                "</pre>\n";
     },
     [] {
         return "\\begin{verbatimtab}\n" +
                repeated(VERBATIM_LINE, TEN_MEGABYTES / VERBATIM_LINE.size()) +
                "\n\\end{verbatimtab}\n";
     },
     ""},
    {"MarginNoteRunLeftOpenOverTenMegabytes",
     [] {
         return "@\n" + withoutLastLineEnd(repeated(NOTE_LINE, TEN_MEGABYTES / NOTE_LINE.size()));
     },
     [] {
         return "<p class='marginnote'>\n" + repeated(NOTE_LINE, TEN_MEGABYTES / NOTE_LINE.size()) +
                "\n</p>\n";
     },
     [] { return "\\marginpar{" + repeated(NOTE_LINE, TEN_MEGABYTES / NOTE_LINE.size()) + "}\n"; },
     ""},
    // A well-formed two-byte letter becomes an entity; every other byte above
    // 127 passes and is traced on standard error; a byte outside a
    // well-formed sequence is text, so a line of such bytes only is not blank.
    {"InvalidUtf8",
     [] { return std::string("caf\xc3\xa9 na\xefve \xff\xfe \xc3( \xe2\x82\n\xff\xfe\ntail\n"); },
     [] { return htmlParagraph("caf&eacute; na\xefve \xff\xfe \xc3( \xe2\x82\n\xff\xfe\ntail"); },
     [] { return texParagraph("caf\xc3\xa9 na\xefve \xff\xfe \xc3( \xe2\x82\n\xff\xfe\ntail"); },
     "\xef == 239\n\xff == 255\n\xfe == 254\n\xc3 == 195\n\xe2 == 226\n\x82 == 130\n"
     "\xff == 255\n\xfe == 254\n"},
};

void PrintTo(const DocumentCase& document, std::ostream* out) {
    *out << document.name;
}

class HostileDocument : public testing::TestWithParam<DocumentCase> {};

TEST_P(HostileDocument, ConvertsExactlyInBothFormats) {
    const DocumentCase& document = GetParam();
    ConverterFolder folder;
    folder.writeFile("input.vel", document.input());

    RunOutcome html = runChecked(folder, velorin2html(), {"--content-only", "input.vel"},
                                 StandardOutput::Captured);
    EXPECT_EQ(0, html.status);
    EXPECT_SAME_TEXT(document.htmlStandardError, html.standardError);
    EXPECT_SAME_TEXT(CONTENT_START + document.htmlContent() + CONTENT_END, html.standardOutput);

    RunOutcome tex = runChecked(folder, velorin2html(), {"--format", "tex", "input.vel"},
                                StandardOutput::Captured);
    EXPECT_EQ(0, tex.status);
    EXPECT_SAME_TEXT("", tex.standardError);
    EXPECT_SAME_TEXT(document.texBody() + TEX_END, texBody(tex.standardOutput));
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileDocument, testing::ValuesIn(DOCUMENT_CASES),
                         [](const testing::TestParamInfo<DocumentCase>& info) {
                             return std::string(info.param.name);
                         });

// Every line of standard error is one of the converter's trace lines: the
// reference-run line, or a byte above 127 with its value.
void expectOnlyTraceLines(const std::string& standardError, bool byteTracesAllowed) {
    std::istringstream lines(standardError);
    std::string line;
    int shown = 0;
    while (std::getline(lines, line)) {
        bool trace = line == "Page::parseReference";
        if (!trace && byteTracesAllowed && line.size() > 1) {
            const unsigned char byte = static_cast<unsigned char>(line[0]);
            trace = byte > 127 && line.substr(1) == " == " + std::to_string(byte);
        }
        if (!trace && shown++ < 5) {
            ADD_FAILURE() << "unexpected line on standard error: " << describe(line);
        }
    }
}

TEST(HostileBinary, RandomBytesConvertWithOnlyTraceLines) {
    std::mt19937 random(20240611u);
    std::string bytes(4u << 20, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    ConverterFolder folder;
    folder.writeFile("input.bin", bytes);

    RunOutcome html = runChecked(folder, velorin2html(), {"input.bin"}, StandardOutput::Captured);
    EXPECT_EQ(0, html.status);
    expectOnlyTraceLines(html.standardError, true);
    EXPECT_EQ(0u, html.standardOutput.rfind("<!DOCTYPE html>\n<html lang='en'>\n", 0));
    EXPECT_NE(std::string::npos, html.standardOutput.find("</main>\n</body>\n</html>\n"));

    RunOutcome tex = runChecked(folder, velorin2tex(), {"input.bin"}, StandardOutput::Captured);
    EXPECT_EQ(0, tex.status);
    expectOnlyTraceLines(tex.standardError, false);
    const std::string body = texBody(tex.standardOutput);
    EXPECT_TRUE(body.size() >= TEX_END.size() &&
                body.compare(body.size() - TEX_END.size(), TEX_END.size(), TEX_END) == 0);
}

// Emphasis markers, brackets and braces opened ten thousand deep on one
// line: the inline converters keep flags, not a stack, so the line converts
// in one pass without growing the stack.
TEST(HostileNesting, TenThousandLevelsOnOneLineConvert) {
    const std::size_t levels = 10000;
    const std::string line =
        "x " + repeated("(/*_{\"'[", levels) + "y" + repeated("]'\"}_*/)", levels);
    ConverterFolder folder;
    folder.writeFile("input.vel", line + "\n");

    RunOutcome html = runChecked(folder, velorin2html(), {"--content-only", "input.vel"},
                                 StandardOutput::Captured);
    EXPECT_EQ(0, html.status);
    EXPECT_SAME_TEXT("", html.standardError);
    EXPECT_EQ(0u, html.standardOutput.rfind(CONTENT_START + "<p class='paragraph'>\nx (", 0));
    EXPECT_NE(std::string::npos, html.standardOutput.find("y"));

    RunOutcome tex = runChecked(folder, velorin2html(), {"--format", "tex", "input.vel"},
                                StandardOutput::Captured);
    EXPECT_EQ(0, tex.status);
    EXPECT_SAME_TEXT("", tex.standardError);
    const std::string body = texBody(tex.standardOutput);
    EXPECT_EQ(0u, body.rfind("\nx (\\emph{", 0)) << describe(body);
}

// ---------------------------------------------------------------------------
// Files and output targets that fail: the message, the status, and what
// still reaches the output.

struct FailureCase {
    const char* name;
    std::function<void(const ConverterFolder&)> prepare;
    std::vector<std::string> arguments;
    StandardOutput output;
    int status;
    std::string standardError;
    // Checks what the run printed or left; may be empty.
    std::function<void(const ConverterFolder&, const RunOutcome&)> check;
    bool tex = false;
};

const std::string TEXT = "text\n";
const std::string TEXT_CONTENT = CONTENT_START + htmlParagraph("text") + CONTENT_END;

void writeText(const ConverterFolder& folder) {
    folder.writeFile("input.vel", TEXT);
}

void printsNothing(const ConverterFolder&, const RunOutcome& outcome) {
    EXPECT_SAME_TEXT("", outcome.standardOutput);
}

const FailureCase FAILURE_CASES[] = {
    {"DirectoryAsInputFile",
     [](const ConverterFolder& f) {
         writeText(f);
         f.makeDirectory("folder");
     },
     {"--content-only", "folder", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot read input file 'folder': Is a directory\n",
     printsNothing},
    {"InputThatFailsWhileRead",
     writeText,
     {"--content-only", "/proc/self/mem", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot read input file '/proc/self/mem': Input/output error\n",
     printsNothing},
    {"DanglingLinkAsInputFile",
     [](const ConverterFolder& f) {
         writeText(f);
         f.makeSymbolicLink("gone.vel", "no-such-target");
     },
     {"--content-only", "input.vel", "gone.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot read input file 'gone.vel': No such file or directory\n",
     printsNothing},
    {"LinkLoopAsInputFileUnderTheTexName",
     [](const ConverterFolder& f) { f.makeSymbolicLink("loop.vel", "loop.vel"); },
     {"loop.vel"},
     StandardOutput::Captured,
     1,
     "velorin2tex: cannot read input file 'loop.vel': Too many levels of symbolic links\n",
     printsNothing,
     true},
    {"StyleNamingADirectory",
     [](const ConverterFolder& f) {
         writeText(f);
         f.makeDirectory("style.css");
     },
     {"--content-only", "--style", "style.css", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot read stylesheet 'style.css': Is a directory\n",
     printsNothing},
    {"StyleThatFailsWhileRead",
     writeText,
     {"--style", "/proc/self/mem", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot read stylesheet '/proc/self/mem': Input/output error\n",
     printsNothing},
    {"OutNamingADirectory",
     [](const ConverterFolder& f) {
         writeText(f);
         f.makeDirectory("out.html");
     },
     {"--content-only", "--out", "out.html", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot write output file 'out.html': Is a directory\n",
     [](const ConverterFolder& f, const RunOutcome& outcome) {
         printsNothing(f, outcome);
         EXPECT_TRUE(f.isDirectory("out.html"));
         EXPECT_EQ((std::vector<std::string>{"input.vel", "out.html"}), f.list());
     }},
    {"OutInAMissingFolder",
     writeText,
     {"--content-only", "--out", "missing/page", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot write output file 'missing/page.html': No such file or directory\n",
     [](const ConverterFolder& f, const RunOutcome& outcome) {
         printsNothing(f, outcome);
         EXPECT_EQ((std::vector<std::string>{"input.vel"}), f.list());
     }},
    {"StandardOutputClosedHtml",
     writeText,
     {"--content-only", "input.vel"},
     StandardOutput::Closed,
     1,
     "velorin2html: error writing output\n",
     nullptr},
    {"StandardOutputClosedTex",
     writeText,
     {"--format", "tex", "input.vel"},
     StandardOutput::Closed,
     1,
     "velorin2html: error writing output\n",
     nullptr},
    {"StandardOutputFullHtml",
     writeText,
     {"input.vel"},
     StandardOutput::DevFull,
     1,
     "velorin2html: error writing output\n",
     nullptr},
    {"StandardOutputFullTex",
     writeText,
     {"input.vel"},
     StandardOutput::DevFull,
     1,
     "velorin2tex: error writing output\n",
     nullptr,
     true},
    {"OutFileThatIsFull",
     writeText,
     {"--format", "full", "--out", "/dev/full", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: error writing output\n",
     printsNothing},
    {"OutValueThatLooksLikeAnOption",
     writeText,
     {"--content-only", "--out", "--style", "input.vel"},
     StandardOutput::Captured,
     0,
     "",
     [](const ConverterFolder& f, const RunOutcome& outcome) {
         printsNothing(f, outcome);
         EXPECT_SAME_TEXT(TEXT_CONTENT, f.readFile("--style.html"));
     }},
    {"StyleValueThatLooksLikeAnOption",
     writeText,
     {"--style", "--content-only", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot read stylesheet '--content-only': No such file or directory\n",
     printsNothing},
    {"OutAsTheLastArgumentIsAUsageError",
     writeText,
     {"--content-only", "input.vel", "--out"},
     StandardOutput::Captured,
     2,
     "velorin2html: option '--out' needs a value\n"
     "Try 'velorin2html --help' for more information.\n",
     printsNothing},
    {"SameFileTwice",
     writeText,
     {"--content-only", "input.vel", "input.vel"},
     StandardOutput::Captured,
     0,
     "",
     [](const ConverterFolder&, const RunOutcome& outcome) {
         EXPECT_SAME_TEXT(CONTENT_START + htmlParagraph("text") + htmlParagraph("text") +
                              CONTENT_END,
                          outcome.standardOutput);
     }},
    // The output file is opened after all input was read; were it an input,
    // opening it would destroy that input.
    {"OutNamingTheInputFile",
     writeText,
     {"--format", "vel", "--out", "input.vel", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot write output file 'input.vel': it is one of the input files\n",
     printsNothing},
    {"OutNamingTheInputFileByAnotherPath",
     writeText,
     {"--format", "vel", "--out", "./input.vel", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot write output file './input.vel': it is one of the input files\n",
     printsNothing},
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class HostileFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(HostileFailure, IsReportedWithAStatus) {
    const FailureCase& failure = GetParam();
    ConverterFolder folder;
    failure.prepare(folder);
    RunOutcome outcome = runChecked(folder, failure.tex ? velorin2tex() : velorin2html(),
                                    failure.arguments, failure.output);
    EXPECT_EQ(failure.status, outcome.status) << "the converter ended by " << outcome.ending;
    EXPECT_SAME_TEXT(failure.standardError, outcome.standardError);
    if (failure.check) {
        failure.check(folder, outcome);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFailure, testing::ValuesIn(FAILURE_CASES),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// Permissions do not stop the superuser, so these two run only for others.
class HostilePermissions : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() == 0) {
            GTEST_SKIP() << "file permissions do not apply to the superuser";
        }
    }
};

TEST_F(HostilePermissions, UnreadableInputFileIsReported) {
    ConverterFolder folder;
    writeText(folder);
    folder.writeFile("secret.vel", "hidden\n");
    ASSERT_EQ(0, ::chmod(folder.at("secret.vel").c_str(), 0));
    RunOutcome outcome =
        runChecked(folder, velorin2html(), {"--content-only", "secret.vel", "input.vel"},
                   StandardOutput::Captured);
    EXPECT_EQ(1, outcome.status);
    EXPECT_SAME_TEXT("velorin2html: cannot read input file 'secret.vel': Permission denied\n",
                     outcome.standardError);
    EXPECT_SAME_TEXT("", outcome.standardOutput);
}

TEST_F(HostilePermissions, ReadOnlyOutFileIsReportedAndKept) {
    ConverterFolder folder;
    writeText(folder);
    folder.writeFile("kept.html", "old\n");
    ASSERT_EQ(0, ::chmod(folder.at("kept.html").c_str(), 0444));
    RunOutcome outcome =
        runChecked(folder, velorin2html(), {"--content-only", "--out", "kept.html", "input.vel"},
                   StandardOutput::Captured);
    EXPECT_EQ(1, outcome.status);
    EXPECT_SAME_TEXT("velorin2html: cannot write output file 'kept.html': Permission denied\n",
                     outcome.standardError);
    EXPECT_SAME_TEXT("old\n", folder.readFile("kept.html"));
}

} // namespace
