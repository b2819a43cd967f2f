// Hostile inputs: the real converter on documents built to break it (huge,
// binary, unterminated, deeply nested), on files and output targets that
// fail, and on output names that lead to other files than they seem to.
// Every run must end by itself with the expected exit status and exactly the
// expected standard error, never by a signal or a hang, and must leave every
// input file as it was. The big inputs are generated here, at test time.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ConverterRun.h"

namespace {

// --content-only output is the converted blocks between these two lines; a LaTeX output keeps its
// preamble, which texBody() cuts off, so expected LaTeX texts start after TEX_BODY_START and end
// with TEX_END.
const std::string CONTENT_START = "<div class='velorin'>\n";
const std::string CONTENT_END = "</div>\n";
const std::string TEX_BODY_START = "\\begin{document}\n";
const std::string TEX_END = "\\end{document}\n";

// Reserves the whole length at once, so that the texts of many megabytes are built without growing
// the string again and again; zero times gives an empty string.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Takes its own copy of the text and drops at most one line end. The test on emptiness must come
// first, as back() on an empty string is undefined. It is used to make an input whose last line is
// left unterminated.
std::string withoutLastLineEnd(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// The HTML a single paragraph must become. The line goes in as it is, so a caller has to pass it
// already escaped, as the InvalidUtf8 case does with "caf&eacute;".
std::string htmlParagraph(const std::string& line) {
    return "<p class='paragraph'>\n" + line + "\n</p>\n";
}

// The same paragraph in LaTeX: one empty line before it and one after it, which is why two
// paragraphs would show two line ends between them and one more before the second.
std::string texParagraph(const std::string& line) {
    return "\n" + line + "\n\n";
}

// What follows the preamble of a LaTeX document; fails the test when there
// is no preamble.
std::string texBody(const std::string& document) {
    // The first match counts, so a \begin{document} that stood in the converted text itself would
    // stay in the returned body.
    const std::size_t start = document.find(TEX_BODY_START);
    // rfind() with position 0 can match only at the very start, which makes it a prefix test that
    // does not search the rest of a large output. The same idiom is used throughout these tests.
    if (document.rfind("\\documentclass[", 0) != 0 || start == std::string::npos) {
        ADD_FAILURE() << "no LaTeX preamble in an output of " << document.size() << " bytes";
        // A non-fatal failure is recorded and the whole document returned, so the caller goes on
        // and its own comparison describes what was really printed.
        return document;
    }
    return document.substr(start + TEX_BODY_START.size());
}

// A short description of a long output, so that a failure does not print
// megabytes.
std::string describe(const std::string& text) {
    // Up to 400 bytes are shown whole. A text of 1000 bytes becomes its first 200, a note of 600
    // bytes left out, and its last 200. The cuts count bytes, so they can split a multi-byte
    // character.
    if (text.size() <= 400) {
        return text;
    }
    std::ostringstream shown;
    shown << text.substr(0, 200) << "\n[... " << text.size() - 400 << " bytes ...]\n"
          << text.substr(text.size() - 200);
    return shown.str();
}

// EXPECT_EQ would print both strings in full, so the comparison is done inside EXPECT_TRUE and
// describe() runs just when it fails. Being a macro keeps the caller's line in the report; the
// local copies evaluate each argument once, and the do-while makes it a single statement. An
// argument must not use a variable named expectedText or actualText, since the locals would hide
// it.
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
    // The snapshot has to be taken after the test has put all its files in place and before the
    // run, or a later change could not be told from the preparation.
    const auto before = folder.snapshot();
    RunOutcome outcome = folder.run(program, arguments, output);
    // The ending must begin with "exit ", whatever the status; the caller checks the status. These
    // are EXPECT checks because ASSERT macros need a void function, and this one has to return the
    // outcome.
    EXPECT_TRUE(outcome.ending.rfind("exit ", 0) == 0)
        << "the converter ended by " << outcome.ending << "; standard error:\n"
        << describe(outcome.standardError);
    // Only names present before the run are compared: contents for files, mere existence for
    // directories. New files pass unnoticed here, so cases that care compare folder.list()
    // themselves. A test that expects an existing file to be rewritten must call folder.run()
    // directly, as the symbolic link test does.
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
    // The three texts are functions rather than strings so that tens of megabytes are built when a
    // case runs, not for the whole table when the program starts.
    std::function<std::string()> input;
    // What must stand between CONTENT_START and CONTENT_END.
    std::function<std::string()> htmlContent;
    // What must stand between TEX_BODY_START and TEX_END. It shares its name with the free
    // function texBody(), which cuts that part out of the real output.
    std::function<std::string()> texBody;
    // Standard error of both runs.
    std::string standardError;
};

// 8 bytes a line, so that 1,310,720 lines make 10 MB.
const std::string VERBATIM_LINE = "a<b & c\n";
// Ends in a tilde, the character that opens a verbatim run when alone on a line. Inside a margin
// note it has to come out unchanged. At 7 bytes a line, the division 10,485,760 / 7 gives
// 1,497,965 lines, slightly under ten megabytes.
const std::string NOTE_LINE = "note ~\n";
const std::size_t TEN_MEGABYTES = 10u << 20;

// Each row gives input, HTML content, LaTeX body and standard error. Rows with an empty content
// still expect the surrounding lines: empty input and a megabyte of NUL bytes both give a document
// without any paragraph, and a million lines of "!" leave no trace but the paragraph after them.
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
         // In HTML the unterminated last line gets its line end back before the closing tag. Of
         // the special characters only "<" is escaped here; the "&" between spaces stays as it is.
         return "<pre>\n" + repeated("a&lt;b & c\n", TEN_MEGABYTES / VERBATIM_LINE.size()) +
                "</pre>\n";
     },
     [] {
         // LaTeX keeps the lines unescaped, and one more line end than in HTML stands before the
         // closing command, so an empty line ends the block.
         return "\\begin{verbatimtab}\n" +
                repeated(VERBATIM_LINE, TEN_MEGABYTES / VERBATIM_LINE.size()) +
                "\n\\end{verbatimtab}\n";
     },
     "input.vel:1: warning: verbatim block not closed at the end of the file\n"},
    {"MarginNoteRunLeftOpenOverTenMegabytes",
     [] {
         return "@\n" + withoutLastLineEnd(repeated(NOTE_LINE, TEN_MEGABYTES / NOTE_LINE.size()));
     },
     [] {
         // Here the HTML has the extra empty line before the closing tag, while the LaTeX form
         // puts its brace directly after the last line end.
         return "<p class='marginnote'>\n" + repeated(NOTE_LINE, TEN_MEGABYTES / NOTE_LINE.size()) +
                "\n</p>\n";
     },
     [] { return "\\marginpar{" + repeated(NOTE_LINE, TEN_MEGABYTES / NOTE_LINE.size()) + "}\n"; },
     "input.vel:1: warning: margin note not closed at the end of the file\n"},
    // A well-formed two-byte letter becomes an entity in HTML; a byte
    // outside a well-formed sequence is written as its Windows-1252
    // character and traced on standard error in both formats; it is text, so
    // a line of such bytes only is not blank.
    {"InvalidUtf8",
     [] { return std::string("caf\xc3\xa9 na\xefve \xff\xfe \xc3( \xe2\x82\n\xff\xfe\ntail\n"); },
     [] {
         // Byte by byte: EF followed by "v" starts no valid sequence and becomes U+00EF, written
         // C3 AF. C3 before "(" becomes U+00C3. E2 82 is cut short by the line end, so each byte
         // is taken alone: E2 gives U+00E2, and 82 gives U+201A, written E2 80 9A. That makes
         // eight stray bytes in all, and standard error lists them in input order.
         return htmlParagraph("caf&eacute; na\xc3\xafve \xc3\xbf\xc3\xbe \xc3\x83( "
                              "\xc3\xa2\xe2\x80\x9a\n\xc3\xbf\xc3\xbe\ntail");
     },
     [] {
         // Differs from the HTML in the valid letter alone: C3 A9 is passed through instead of
         // becoming an entity.
         return texParagraph("caf\xc3\xa9 na\xc3\xafve \xc3\xbf\xc3\xbe \xc3\x83( "
                             "\xc3\xa2\xe2\x80\x9a\n\xc3\xbf\xc3\xbe\ntail");
     },
     "\xef == 239\n\xff == 255\n\xfe == 254\n\xc3 == 195\n\xe2 == 226\n\x82 == 130\n"
     "\xff == 255\n\xfe == 254\n"},
};

// GoogleTest finds this function by the argument's type and prints the name for a parameter, where
// it would otherwise dump the bytes of the structure.
void PrintTo(const DocumentCase& document, std::ostream* out) {
    *out << document.name;
}

class HostileDocument : public testing::TestWithParam<DocumentCase> {};

// Both runs use the same executable and the same folder, with --format choosing LaTeX in the
// second. The same standard error is expected of both, so a warning that depended on the format
// would fail here.
TEST_P(HostileDocument, ConvertsExactlyInBothFormats) {
    const DocumentCase& document = GetParam();
    ConverterFolder folder;
    folder.writeFile("input.vel", document.input());

    RunOutcome html = runChecked(folder, velorin2html(), {"--content-only", "input.vel"},
                                 StandardOutput::Captured);
    EXPECT_EQ(0, html.status);
    EXPECT_SAME_TEXT(document.standardError, html.standardError);
    EXPECT_SAME_TEXT(CONTENT_START + document.htmlContent() + CONTENT_END, html.standardOutput);

    RunOutcome tex = runChecked(folder, velorin2html(), {"--format", "tex", "input.vel"},
                                StandardOutput::Captured);
    EXPECT_EQ(0, tex.status);
    EXPECT_SAME_TEXT(document.standardError, tex.standardError);
    EXPECT_SAME_TEXT(document.texBody() + TEX_END, texBody(tex.standardOutput));
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileDocument, testing::ValuesIn(DOCUMENT_CASES),
                         [](const testing::TestParamInfo<DocumentCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits and underscores, or
                             // GoogleTest rejects it.
                             return std::string(info.param.name);
                         });

// Every line of standard error is one of the converter's trace lines: the
// reference-run line, a warning about the input, or a byte above 127 with
// its value.
void expectOnlyTraceLines(const std::string& standardError, const std::string& input) {
    std::istringstream lines(standardError);
    std::string line;
    int shown = 0;
    while (std::getline(lines, line)) {
        // The warning must start with the input's name as it was given on the command line,
        // followed by a colon; a warning about another file counts as unexpected.
        bool trace =
            line == "Page::parseReference" ||
            (line.rfind(input + ":", 0) == 0 && line.find(": warning: ") != std::string::npos);
        // The length is tested first because substr(1) throws on an empty line. An empty line is
        // therefore reported as unexpected.
        if (!trace && line.size() > 1) {
            const unsigned char byte = static_cast<unsigned char>(line[0]);
            // The printed number must match the byte itself: EF with " == 239" passes, EF with "
            // == 240" fails, and so does "A == 65", since 65 is not above 127.
            trace = byte > 127 && line.substr(1) == " == " + std::to_string(byte);
        }
        // Reports at most five lines, so that a wrong output for megabytes of random bytes does
        // not flood the test log.
        if (!trace && shown++ < 5) {
            ADD_FAILURE() << "unexpected line on standard error: " << describe(line);
        }
    }
}

// Whether text is well-formed UTF-8 (RFC 3629: no overlong form, no
// surrogate, nothing above U+10FFFF).
bool isUtf8(const std::string& text) {
    // Each round starts at a lead byte and moves on by the length of a complete, valid sequence;
    // the first bad byte ends the check. An empty text is well-formed.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Length 0 marks bytes that cannot start a character: 80 to BF are continuation bytes, C0
        // and C1 could only begin overlong forms, and from F5 on the value would exceed U+10FFFF.
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        // The second test refuses a sequence cut off by the end of the text, and keeps text[i + k]
        // below within bounds.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        // Keeps the value bits of the lead byte: the mask is 1F for two bytes, 0F for three and 07
        // for four. For C3 A9 this gives 3, and the loop then makes 3 * 64 + 29 hex, which is E9.
        // For a one-byte character the mask is 3F and can lose a bit, so code is not its real
        // value; the range test below leaves length 1 out.
        unsigned long code = lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char byte = static_cast<unsigned char>(text[i + k]);
            if ((byte & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (byte & 0x3F);
        }
        // Smallest value that needs each length, indexed by that length. E0 80 80 decodes to 0,
        // below 800, and is refused as overlong; ED A0 80 gives D800, a surrogate; F4 90 80 80
        // gives 110000, above the limit.
        const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length > 1 &&
            (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
            return false;
        }
        i += length;
    }
    return true;
}

// Whatever the bytes, both pages are UTF-8 and standard error holds only
// trace lines.
TEST(HostileBinary, RandomBytesConvertWithOnlyTraceLines) {
    // A fixed seed, and bytes taken straight from the generator: the C++ standard fixes the
    // numbers mt19937 yields but not those of its distributions, so every platform tests the same
    // four megabytes and a failure can be repeated.
    std::mt19937 random(20240611u);
    std::string bytes(4u << 20, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    ConverterFolder folder;
    folder.writeFile("input.bin", bytes);

    RunOutcome html = runChecked(folder, velorin2html(), {"input.bin"}, StandardOutput::Captured);
    EXPECT_EQ(0, html.status);
    expectOnlyTraceLines(html.standardError, "input.bin");
    EXPECT_TRUE(isUtf8(html.standardOutput));
    // Without --content-only the whole page is printed. The text cannot be predicted here, so just
    // its frame is checked: the start at position 0, and the closing lines somewhere after it.
    EXPECT_EQ(0u, html.standardOutput.rfind("<!DOCTYPE html>\n<html lang='en'>\n", 0));
    EXPECT_NE(std::string::npos, html.standardOutput.find("</main>\n</body>\n</html>\n"));

    RunOutcome tex = runChecked(folder, velorin2tex(), {"input.bin"}, StandardOutput::Captured);
    EXPECT_EQ(0, tex.status);
    expectOnlyTraceLines(tex.standardError, "input.bin");
    EXPECT_TRUE(isUtf8(tex.standardOutput));
    const std::string body = texBody(tex.standardOutput);
    // The length is compared first, because the subtraction would wrap around for a shorter body
    // and compare() would then throw.
    EXPECT_TRUE(body.size() >= TEX_END.size() &&
                body.compare(body.size() - TEX_END.size(), TEX_END.size(), TEX_END) == 0);
}

// Emphasis markers, brackets and braces opened ten thousand deep on one
// line: the inline converters keep flags, not a stack, so the line converts
// in one pass without growing the stack.
TEST(HostileNesting, TenThousandLevelsOnOneLineConvert) {
    // Each level has eight opening characters, closed in mirrored order, so the line is 2 + 80,000
    // + 1 + 80,000 = 160,003 bytes long.
    const std::size_t levels = 10000;
    const std::string line =
        "x " + repeated("(/*_{\"'[", levels) + "y" + repeated("]'\"}_*/)", levels);
    ConverterFolder folder;
    folder.writeFile("input.vel", line + "\n");

    RunOutcome html = runChecked(folder, velorin2html(), {"--content-only", "input.vel"},
                                 StandardOutput::Captured);
    EXPECT_EQ(0, html.status);
    EXPECT_SAME_TEXT("", html.standardError);
    // Only the beginning is compared, not the markup that thousands of interleaved markers
    // produce; the clean exit and the empty standard error are the main point.
    EXPECT_EQ(0u, html.standardOutput.rfind(CONTENT_START + "<p class='paragraph'>\nx (", 0));
    EXPECT_NE(std::string::npos, html.standardOutput.find("y"));

    RunOutcome tex = runChecked(folder, velorin2html(), {"--format", "tex", "input.vel"},
                                StandardOutput::Captured);
    EXPECT_EQ(0, tex.status);
    EXPECT_SAME_TEXT("", tex.standardError);
    const std::string body = texBody(tex.standardOutput);
    // The slash after the first bracket must already have opened an emphasis, which shows that the
    // markers were converted and not just copied.
    EXPECT_EQ(0u, body.rfind("\nx (\\emph{", 0)) << describe(body);
}

// ---------------------------------------------------------------------------
// Files and output targets that fail: the message, the status, and what
// still reaches the output.

struct FailureCase {
    const char* name;
    // Runs in the fresh folder before the snapshot, so whatever it creates is also checked for
    // being unchanged.
    std::function<void(const ConverterFolder&)> prepare;
    std::vector<std::string> arguments;
    // Where the run's standard output goes. With Closed or DevFull the rows leave check empty, as
    // the output is not captured.
    StandardOutput output;
    int status;
    std::string standardError;
    // Checks what the run printed or left; may be empty.
    std::function<void(const ConverterFolder&, const RunOutcome&)> check;
    // Runs velorin2tex instead of velorin2html. Messages start with the name of the program that
    // was called, so standardError has to agree with this. Rows that leave it out get false.
    bool tex = false;
};

const std::string TEXT = "text\n";
// Built from constants defined further up; within one source file they are initialized from top to
// bottom, so this line must stay below them.
const std::string TEXT_CONTENT = CONTENT_START + htmlParagraph("text") + CONTENT_END;

void writeText(const ConverterFolder& folder) {
    folder.writeFile("input.vel", TEXT);
}

// A socket file of the folder, left when the socket is closed.
void bindSocket(const ConverterFolder& folder, const std::string& name) {
    // Zeroed in full, because copy() below adds no terminating zero to the path.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string path = folder.at(name);
    // Strictly less, so that at least one zero byte remains after the path. On failure an ASSERT
    // leaves this function, not the test that called it.
    ASSERT_LT(path.size(), sizeof address.sun_path) << "the folder's name is too long for a socket";
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_LE(0, socket);
    // bind() is what creates the file. It is an EXPECT so that the descriptor is closed even when
    // binding fails.
    EXPECT_EQ(0, ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    ::close(socket);
}

// Has the signature of FailureCase::check, so a row can name it directly; rows with more to check
// call it from their own function.
void printsNothing(const ConverterFolder&, const RunOutcome& outcome) {
    EXPECT_SAME_TEXT("", outcome.standardOutput);
}

const FailureCase FAILURE_CASES[] = {
    {"DirectoryAsInputFile",
     [](const ConverterFolder& f) {
         writeText(f);
         // The directory is named before the readable file, and still nothing of input.vel may be
         // printed.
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
         // Here the readable file comes first. Nothing may be printed all the same, so the
         // converter cannot write out one input before it has read the next.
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
         // With --content-only the page has no head for a style, yet the unreadable stylesheet
         // must still end the run with status 1.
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
         // The name already ends in the format's suffix, so no second one is added and the run
         // meets the directory itself. The "docs" case below is the counterpart without a suffix.
         f.makeDirectory("out.html");
     },
     {"--content-only", "--out", "out.html", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot write output file 'out.html': Is a directory\n",
     [](const ConverterFolder& f, const RunOutcome& outcome) {
         printsNothing(f, outcome);
         EXPECT_TRUE(f.isDirectory("out.html"));
         // The list shows that no other file, such as a partly written page, was left beside the
         // directory.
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
         // The message names 'missing/page.html', so the suffix was added before opening; the
         // missing folder must not be created.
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
         // The word after --out is its value even when it looks like an option: it is used as a
         // file name and gets the suffix like any other.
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
         // Repeated inputs are not merged. The text appears twice, inside one pair of content
         // lines.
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
    // A device, a named pipe or a socket keeps its name, judged after its
    // links: the format suffix would name a new file beside it.
    {"OutNamingADeviceThroughALinkIsWrittenInPlace",
     [](const ConverterFolder& f) {
         writeText(f);
         // A wrong judgement of the link would show as an additional "sink.html" in the list
         // checked below.
         f.makeSymbolicLink("sink", "/dev/null");
     },
     {"--content-only", "--out", "sink", "input.vel"},
     StandardOutput::Captured,
     0,
     "",
     [](const ConverterFolder& f, const RunOutcome& outcome) {
         printsNothing(f, outcome);
         EXPECT_EQ((std::vector<std::string>{"input.vel", "sink"}), f.list());
     }},
    {"OutNamingASocketKeepsItsName",
     [](const ConverterFolder& f) {
         writeText(f);
         // A socket file cannot be opened for writing, so the run has to fail; the point is that
         // the message names 'socket' and not 'socket.html'.
         bindSocket(f, "socket");
     },
     {"--content-only", "--out", "socket", "input.vel"},
     StandardOutput::Captured,
     1,
     "velorin2html: cannot write output file 'socket': No such device or address\n",
     [](const ConverterFolder& f, const RunOutcome& outcome) {
         printsNothing(f, outcome);
         EXPECT_EQ((std::vector<std::string>{"input.vel", "socket"}), f.list());
     }},
    {"OutNamingAFolderGetsTheSuffix",
     [](const ConverterFolder& f) {
         writeText(f);
         // Unlike a device or a socket, a directory does not keep the name for itself: the page
         // goes to docs.html beside it, and the directory stays.
         f.makeDirectory("docs");
     },
     {"--content-only", "--out", "docs", "input.vel"},
     StandardOutput::Captured,
     0,
     "",
     [](const ConverterFolder& f, const RunOutcome& outcome) {
         printsNothing(f, outcome);
         EXPECT_TRUE(f.isDirectory("docs"));
         EXPECT_SAME_TEXT(TEXT_CONTENT, f.readFile("docs.html"));
     }},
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
    // Preparation, run and checks follow in this order; standard output is compared only by the
    // row's own check, which may be missing.
    RunOutcome outcome = runChecked(folder, failure.tex ? velorin2tex() : velorin2html(),
                                    failure.arguments, failure.output);
    EXPECT_EQ(failure.status, outcome.status) << "the converter ended by " << outcome.ending;
    EXPECT_SAME_TEXT(failure.standardError, outcome.standardError);
    // An empty std::function throws when called, so rows with nullptr must be passed over.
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
        // The effective user decides what may be opened. A skip in SetUp() also keeps the test
        // body from running.
        if (::geteuid() == 0) {
            GTEST_SKIP() << "file permissions do not apply to the superuser";
        }
    }
};

TEST_F(HostilePermissions, UnreadableInputFileIsReported) {
    ConverterFolder folder;
    writeText(folder);
    folder.writeFile("secret.vel", "hidden\n");
    // The mode is changed after the file is written, as it would otherwise stop the test's own
    // writing. The unreadable file is named first and input.vel must not be printed either.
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
    // Mode 0444 leaves the file readable, so its old text can still be compared after the run.
    ASSERT_EQ(0, ::chmod(folder.at("kept.html").c_str(), 0444));
    RunOutcome outcome =
        runChecked(folder, velorin2html(), {"--content-only", "--out", "kept.html", "input.vel"},
                   StandardOutput::Captured);
    EXPECT_EQ(1, outcome.status);
    EXPECT_SAME_TEXT("velorin2html: cannot write output file 'kept.html': Permission denied\n",
                     outcome.standardError);
    EXPECT_SAME_TEXT("old\n", folder.readFile("kept.html"));
}

// ---------------------------------------------------------------------------
// --out against the files around the run: the stylesheet it reads, and
// symbolic links it should not follow.

// The manual's own example: /dev/null.html is a file that no run may make.
TEST(HostileNames, OutNamingDevNullIsWrittenInPlace) {
    const char* const SUFFIXED = "/dev/null.html";
    struct stat status;
    // lstat() also sees a symbolic link whose target is missing. If the name exists beforehand,
    // the test cannot tell who made it and would delete a file that is not its own.
    if (::lstat(SUFFIXED, &status) == 0) {
        GTEST_SKIP() << SUFFIXED << " is there already: whether a run makes it cannot be seen";
    }
    ConverterFolder folder;
    writeText(folder);
    RunOutcome outcome =
        runChecked(folder, velorin2html(), {"--content-only", "--out", "/dev/null", "input.vel"},
                   StandardOutput::Captured);
    const bool made = ::lstat(SUFFIXED, &status) == 0;
    // Removed before the result is reported, so that a failed run does not leave a file that makes
    // the next one skip. An ordinary user usually cannot create files in /dev; for such a run, the
    // status and standard error checks below reveal a wrong name.
    if (made) {
        ::unlink(SUFFIXED);
    }
    EXPECT_FALSE(made) << "the run wrote " << SUFFIXED;
    EXPECT_EQ(0, outcome.status) << outcome.ending;
    EXPECT_SAME_TEXT("", outcome.standardError);
    EXPECT_SAME_TEXT("", outcome.standardOutput);
}

// The stylesheet found beside the executable is read by the run as the
// inputs are: an --out naming it would replace what the run just read. The
// converter is copied into the folder, so that the stylesheet it finds is one
// of the test's.
TEST(HostileNames, OutNamingTheStylesheetFoundBesideTheExecutableIsRefused) {
    // The stylesheet's place relative to the program: one folder up and then share/css for the
    // first row, two folders up and then resources/css for the second. Both paths are given from
    // the test folder.
    const struct {
        const char* place;
        const char* bin;
        const char* stylesheet;
    } places[] = {
        {"installed", "bin", "share/css/velorin.css"},
        {"build tree", "build/velorin", "resources/css/velorin.css"},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.place);
        ConverterFolder folder;
        writeText(folder);
        const std::string stylesheet = place.stylesheet;
        const std::string program = std::string(place.bin) + "/velorin2html";
        const std::string STYLE = "p { color: gray; }\n";
        folder.writeFile(stylesheet, STYLE);
        // The free readFile() reads the real executable, while the member functions work inside
        // the folder. The copy needs execute permission before it can be started.
        folder.writeFile(program, readFile(velorin2html()));
        ASSERT_EQ(0, ::chmod(folder.at(program).c_str(), 0755));

        // Proves the precondition: the copy really uses this stylesheet. Without it the refusal
        // below would say nothing about a stylesheet the run had found by itself, so a miss ends
        // the test.
        RunOutcome styled = folder.run(folder.at(program), {"input.vel"}, StandardOutput::Captured);
        ASSERT_NE(std::string::npos, styled.standardOutput.find(STYLE))
            << "the copied converter did not find the stylesheet: " << styled.ending << "\n"
            << styled.standardError;
        // The stylesheet is named as output only, not with --style, and --format css fits the
        // suffix it already has. The refusal must therefore come from comparing the output with
        // the file the converter found.
        RunOutcome outcome = runChecked(folder, folder.at(program),
                                        {"--format", "css", "--out", stylesheet, "input.vel"},
                                        StandardOutput::Captured);
        EXPECT_EQ(1, outcome.status);
        EXPECT_SAME_TEXT("velorin2html: cannot write output file '" + stylesheet +
                             "': it is one of the input files\n",
                         outcome.standardError);
        EXPECT_SAME_TEXT(STYLE, folder.readFile(stylesheet));
    }
}

// --out follows a symbolic link only where the system's protected links rule
// would: in a folder both sticky and writable by all (as /tmp), a link that
// belongs neither to the caller nor to the folder's owner is refused, so
// that one planted there by another user cannot choose the file a run
// replaces.
struct LinkCase {
    const char* name;
    // Permission bits of the folder: 01000 is the sticky bit and 0002 lets everybody write. The
    // link is refused only if both are set and neither owner condition lets it through.
    mode_t folderMode;
    bool folderOfAnother;
    bool linkOfAnother;
    // Whether the page must reach the link's target; otherwise the run must fail and leave the
    // target as it was.
    bool followed;
};

void PrintTo(const LinkCase& link, std::ostream* out) {
    *out << link.name;
}

// An owner the test is not: taking it needs the superuser.
const uid_t ANOTHER_USER = 4242;

// The first row meets every condition for a refusal, and each later row changes just one of them.
// In the third row link and folder go to the same other user, so the link belongs to the folder's
// owner; 01775 in the last row lacks the write permission for others.
const LinkCase LINK_CASES[] = {
    {"AnothersLinkInAStickyFolderOpenToAllIsRefused", 01777, false, true, false},
    {"OwnLinkInAStickyFolderOpenToAllIsFollowed", 01777, false, false, true},
    {"FolderOwnersLinkInAStickyFolderOpenToAllIsFollowed", 01777, true, true, true},
    {"AnothersLinkInAFolderOpenToAllButNotStickyIsFollowed", 0777, false, true, true},
    {"AnothersLinkInAStickyFolderNotOpenToAllIsFollowed", 01775, false, true, true},
};

class HostileLink : public testing::TestWithParam<LinkCase> {};

TEST_P(HostileLink, IsFollowedAsTheProtectedLinksRuleSays) {
    const LinkCase& link = GetParam();
    ConverterFolder folder;
    writeText(folder);
    folder.writeFile("target.html", "the page the link points to\n");
    folder.makeDirectory("shared");
    // A relative target is resolved from the link's own folder, so this leads to target.html at
    // the top of the test folder.
    folder.makeSymbolicLink("shared/page.html", "../target.html");
    // Set explicitly because the mode given when a directory is created is reduced by the umask.
    ASSERT_EQ(0, ::chmod(folder.at("shared").c_str(), link.folderMode));
    // lchown() changes the link itself, where chown() would follow it to target.html; a group of
    // -1 leaves the group alone. Four of the five rows give the link away, so for an ordinary user
    // only the row with its own link is run.
    if ((link.linkOfAnother && ::lchown(folder.at("shared/page.html").c_str(), ANOTHER_USER,
                                        static_cast<gid_t>(-1)) != 0) ||
        (link.folderOfAnother &&
         ::chown(folder.at("shared").c_str(), ANOTHER_USER, static_cast<gid_t>(-1)) != 0)) {
        GTEST_SKIP() << "giving a file to another user needs the superuser";
    }
    // Called without runChecked(), because a followed link means that target.html, which was there
    // before, has to change.
    RunOutcome outcome =
        folder.run(velorin2html(), {"--content-only", "--out", "shared/page.html", "input.vel"},
                   StandardOutput::Captured);
    EXPECT_TRUE(folder.exists("shared/page.html") && !folder.isDirectory("shared/page.html"));
    if (link.followed) {
        EXPECT_EQ(0, outcome.status) << outcome.ending;
        EXPECT_SAME_TEXT("", outcome.standardError);
        EXPECT_SAME_TEXT(TEXT_CONTENT, folder.readFile("target.html"));
    } else {
        EXPECT_EQ(1, outcome.status) << outcome.ending;
        EXPECT_SAME_TEXT(
            "velorin2html: cannot write output file 'shared/page.html': Permission denied\n",
            outcome.standardError);
        EXPECT_SAME_TEXT("the page the link points to\n", folder.readFile("target.html"));
    }
    // The list names the top level only. It shows that no additional file was left there, whether
    // the link was followed or refused.
    EXPECT_EQ((std::vector<std::string>{"input.vel", "shared", "target.html"}), folder.list());
    struct stat status;
    // lstat() looks at the link and not at its target. An output put in place by renaming a new
    // file over the name would turn the link into a regular file and fail here.
    EXPECT_TRUE(::lstat(folder.at("shared/page.html").c_str(), &status) == 0 &&
                S_ISLNK(status.st_mode))
        << "the link is no longer a link";
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileLink, testing::ValuesIn(LINK_CASES),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
