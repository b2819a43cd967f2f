// Tests of the two-pass conversion: for every document its output and its
// standard error are those of a page that parsed the same inputs and printed
// them, in both formats, also when an input fails part way.
#include <velorin/Conversion.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/IO.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/OutputStream.h>
#include <corvane.io/PrintWriter.h>
#include <corvane.io/WholeInput.h>
#include <corvane/String.h>
#include <velorin/Page.h>
#include <velorin/RunState.h>

#include "PrintedDocument.h"
#include "Rendering.h"

using corvane::base::String;
using corvane::io::IEndPoint;
using corvane::io::InputStream;
using corvane::io::OutputStream;
using corvane::io::PrintWriter;
using corvane::io::WholeInput;
using corvane::io::exceptions::IOException;
using velorin::Conversion;
using velorin::Page;

namespace {

// One input: its bytes and, when failAt is not negative, a read that fails
// after that many of them (the rest is never delivered).
struct Input {
    std::string bytes;
    long failAt;
};

// Delivers the first failAt bytes of its input, then fails every read.
class FailingAfter : public FailingEndPoint {
public:
    FailingAfter(const std::string& input, long failAt)
        : FailingEndPoint(input.substr(0, static_cast<std::size_t>(failAt))) {}
};

// A new end point over input, failing as it says; the caller deletes it.
IEndPoint* newEndPoint(const Input& input) {
    if (input.failAt < 0) {
        return new MemoryEndPoint(input.bytes);
    }
    return new FailingAfter(input.bytes, input.failAt);
}

struct Outcome {
    std::string output;
    std::string errors;
};

const char* const STYLESHEET = "p { margin: 0 }\nh2 { color: red }\n";

struct Settings {
    const char* documentClass;
    bool contentOnly;
    bool tex;
    bool safe;
};

void loadStylesheet(Page& page) {
    MemoryEndPoint memory(STYLESHEET);
    InputStream input(memory);
    page.parseStyleSheet(input);
}

// Parse every input into one page, load the stylesheet, print once.
Outcome throughPage(const std::vector<Input>& inputs, const Settings& settings) {
    velorin::RunState::reset();
    testing::internal::CaptureStderr();
    Outcome run;
    {
        Page page(String(settings.documentClass), String("a4paper"), String("glossaries,x"),
                  settings.contentOnly);
        page.setSafe(settings.safe);
        for (const Input& input : inputs) {
            IEndPoint* endPoint = newEndPoint(input);
            InputStream stream(endPoint);
            try {
                page.parse(stream);
            } catch (IOException* failure) {
                delete failure;
                corvane::io::IO::err()->print("failed\n");
            }
        }
        loadStylesheet(page);
        run.output = printedDocument(page, settings.tex);
    }
    run.errors = testing::internal::GetCapturedStderr();
    velorin::RunState::reset();
    return run;
}

// The same through the two passes, each input read whole first.
Outcome throughConversion(const std::vector<Input>& inputs, const Settings& settings) {
    velorin::RunState::reset();
    testing::internal::CaptureStderr();
    Outcome run;
    {
        Conversion conversion(String(settings.documentClass), String("a4paper"),
                              String("glossaries,x"), settings.contentOnly);
        conversion.getPage().setSafe(settings.safe);
        for (const Input& input : inputs) {
            IEndPoint* endPoint = newEndPoint(input);
            InputStream stream(endPoint);
            try {
                conversion.parse(new WholeInput(stream));
            } catch (IOException* failure) {
                delete failure;
                corvane::io::IO::err()->print("failed\n");
            }
        }
        loadStylesheet(conversion.getPage());
        run.output = printedDocument(conversion, settings.tex);
    }
    run.errors = testing::internal::GetCapturedStderr();
    velorin::RunState::reset();
    return run;
}

struct Document {
    const char* name;
    std::vector<Input> inputs;
};

// The citations come before the entries they name, the entries stand in two places with text
// between them, and one more sits in a comment. The verbatim block holds a citation and a heading
// line that must stay text.
const std::string ARTICLE =
    "-The title\n--An author\n\n"
    ".. Deeper first\nSee [later] and [b,later], /it/ *bold* _under_ \"quoted\".\n"
    "a second line\n\tan indented one\n\n"
    "[later] The first entry\n  continued here\n[] an empty key\n\n"
    "Text between the entries, in the table.\n\n"
    ". Shallow heading\no item one\no item two\n  continued\n1) numbered\n2) again\n"
    "~\nverbatim <b> & [later]\n.not a heading\n~\n~html\n<hr>\n~\n~latex\n\\hrule\n~\n"
    "@ note\nin the margin\n@\n|\nquoted paragraph\n|\n!\n[hidden] comment\n!\n"
    "[b] the last entry\n";

// Verbatim and raw blocks, a list and a paragraph long enough to run
// across the blocks that a whole input is read into, with every line end,
// zero bytes and the characters that verbatim text encodes.
std::string longBlocks() {
    std::string text = "-Long blocks\n\n";
    const char* const openings[] = {"~", "~html", "~latex", "o item"};
    for (const char* opening : openings) {
        text += std::string(opening) + "\n";
        for (int line = 0; line < 6000; ++line) {
            text += "<" + std::to_string(line) + "> & /x/ [later]";
            text += line % 97 == 0 ? std::string("\0z", 2) : "";
            text += line % 89 == 0 ? "\r\n" : line % 83 == 0 ? "\r" : "\n";
        }
        text += opening[0] == '~' ? "~\n" : "\n";
    }
    return text + "[later] The entry\n";
}

const Document DOCUMENTS[] = {
    {"an article", {{ARTICLE, -1}}},
    {"nothing", {{"", -1}}},
    {"no input", {}},
    {"blank lines only", {{"\n \n\t\n", -1}}},
    {"a long paragraph", {{std::string(3000, 'a').replace(1, 1, "\n") + "\nend", -1}}},
    {"lines ending in CR LF", {{"one\r\ntwo\r\no item\r\n[k] r\r\n", -1}}},
    {"a run left open at the end", {{"text\n~\nopen verbatim\n", -1}, {"@\nopen note", -1}}},
    {"state ends with each input",
     {{"|\nin a quote\n!\ncomment left open\n", -1}, {"[x] cited [x]\nmore\n", -1}, {"|\n", -1}}},
    {"an input failing in a paragraph",
     {{"[a] one\n\nfirst\nlost paragraph line\n", 22}, {"after [a]\n", -1}}},
    {"an input failing in a bibliography run",
     {{"[a] one\n\n[b] two\n[] three is dropped\n", 30}, {"[c] four\n\n[a] cite\n", -1}}},
    {"an input failing at once", {{"never read\n", 0}, {".. Only heading\n", -1}}},
    {"an input failing in a list", {{"o kept\n\nplain\no lost item\n", 20}}},
    {"an input failing in a verbatim block",
     {{"~\nkept <b>\n~\n\n~html\nlost\r\nlost too\n", 30}, {"~\nafter\n~\n", -1}}},
    {"long blocks", {{longBlocks(), -1}}},
    {"long blocks failing part way",
     {{longBlocks(), 100000}, {longBlocks(), 270000}, {longBlocks(), 500000}}},
};

// googletest finds this by argument-dependent lookup and uses it to show the parameter in
// messages, so it must stay in the namespace of Document. Without it the bytes of the struct would
// be printed.
void PrintTo(const Document& document, std::ostream* out) {
    *out << document.name;
}

class ConversionOutput : public ::testing::TestWithParam<Document> {};

TEST_P(ConversionOutput, IsThatOfThePagePrintedAfterParsing) {
    const Settings everySetting[] = {{"article", false, false, false},
                                     {"report", true, false, false},
                                     {"book", false, true, false},
                                     {"article", true, true, false},
                                     {"article", true, false, true}};
    for (const Settings& settings : everySetting) {
        const Outcome expected = throughPage(GetParam().inputs, settings);
        const Outcome actual = throughConversion(GetParam().inputs, settings);
        EXPECT_EQ(expected.output, actual.output)
            << GetParam().name << ", " << (settings.tex ? "LaTeX" : "HTML");
        EXPECT_EQ(expected.errors, actual.errors)
            << GetParam().name << ", " << (settings.tex ? "LaTeX" : "HTML");
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, ConversionOutput, ::testing::ValuesIn(DOCUMENTS));

// A random document of block starts, inline markup, citations of the keys
// its entries define, every kind of line end, and now and then a line long
// enough to run across the blocks that a whole input is read into.
std::string randomDocument(std::mt19937& random) {
    static const char* const STARTS[] = {"",   "",    "",     ".",   "..",   "-", "--",
                                         "o ", "1) ", "[k] ", "[] ", "[j] ", "~", "~latex",
                                         "@",  "!",   "|",    "\t",  " "};
    static const char* const PIECES[] = {
        "word", "*b*",     "/i/",      "_u_",  "[k]",      "[k, j]", "[x]",   "\"q\"",
        "'s'",  "\\LaTeX", "{",        "}",    "&",        "<",      "a < b", "&amp;",
        "#",    "$",       "\xc3\xa9", "\xe9", "\xc2\xa0", "x"};
    static const char* const ENDS[] = {"\n", "\n", "\n", "\r\n", "\r"};
    std::string text;
    const unsigned lines = 1 + random() % 30;
    for (unsigned line = 0; line < lines; ++line) {
        text += STARTS[random() % (sizeof STARTS / sizeof STARTS[0])];
        const unsigned pieces = random() % 9;
        for (unsigned piece = 0; piece < pieces; ++piece) {
            text += PIECES[random() % (sizeof PIECES / sizeof PIECES[0])];
            text += random() % 2 == 0 ? " " : "";
        }
        if (random() % 40 == 0) {
            text.append(30000 + random() % 70000, 'w');
        }
        text += ENDS[random() % (sizeof ENDS / sizeof ENDS[0])];
    }
    return text;
}

// The two passes lend the lines of the whole input in place; the page reads
// each through a line parser into a Line: both give the same bytes.
TEST(ConversionOutputContent, RandomDocumentsConvertAsThePagePrintsThem) {
    std::mt19937 random(11);
    const Settings settings[] = {{"article", false, false, false},
                                 {"book", false, true, false},
                                 {"article", true, false, true}};
    for (int round = 0; round < 60; ++round) {
        const std::vector<Input> inputs = {{randomDocument(random), -1},
                                           {randomDocument(random), round % 4 == 3 ? 40 : -1}};
        for (const Settings& setting : settings) {
            const Outcome expected = throughPage(inputs, setting);
            const Outcome actual = throughConversion(inputs, setting);
            EXPECT_EQ(expected.output, actual.output) << "round " << round;
            EXPECT_EQ(expected.errors, actual.errors) << "round " << round;
        }
    }
}

// The comparisons above hold for any pair of equal outputs; these pin what
// the shared outputs hold where the two passes have to agree.
TEST(ConversionOutputContent, ForwardCitationsAndTablesThatHoldOnlyEntries) {
    const Outcome html = throughConversion({{ARTICLE, -1}}, {"article", false, false, false});
    EXPECT_NE(std::string::npos, html.output.find("<a href='#later' title=' The first entry "
                                                  "continued here'>1</a>"));
    const std::size_t opened = html.output.find("<table class='references'>");
    const std::size_t closed = html.output.find("</table>");
    const std::size_t between = html.output.find("Text between the entries");
    const std::size_t reopened = html.output.find("<table class='references'>", between);
    EXPECT_LT(opened, closed);
    EXPECT_LT(closed, between);
    EXPECT_LT(between, reopened);
    EXPECT_NE(std::string::npos, html.output.find("</table>", reopened));
    EXPECT_NE(std::string::npos, html.output.find("<h3 class='h3'>Deeper first</h3>"));
    EXPECT_EQ("Page::parseReference\nPage::parseReference\n", html.errors);

    const Outcome tex = throughConversion({{ARTICLE, -1}}, {"article", false, true, false});
    EXPECT_NE(std::string::npos, tex.output.find("\\begin{thebibliography}{4}\n\n"));
    EXPECT_NE(std::string::npos, tex.output.find("\\bibitem{b}\n the last entry\n\n"
                                                 "\\end{thebibliography}\n\n"));
}

TEST(ConversionOutputContent, TheBlockOpenAtAFailedReadIsDropped) {
    const Outcome run =
        throughConversion({{"[a] one\n\nfirst\nlost paragraph line\n", 22}, {"after [a]\n", -1}},
                          {"article", true, false, false});
    EXPECT_EQ(std::string::npos, run.output.find("first"));
    EXPECT_NE(std::string::npos, run.output.find("after [<a href='#a' title=' one'>1</a>]"));
    EXPECT_EQ("Page::parseReference\nfailed\n", run.errors);
}

} // namespace
