// Page: the block parser's rules and runs, the page frame, the LaTeX
// preamble, the stylesheet, read failures and ownership.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <Counted.h>
#include <corvane.core/CRuntime.h>
#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/IO.h>
#include <corvane/String.h>
#include <velorin/Heading.h>
#include <velorin/Page.h>
#include <velorin/Paragraph.h>
#include <velorin/Reference.h>
#include <velorin/RunState.h>

#include "Rendering.h"

using corvane::base::String;
using corvane::io::exceptions::IOException;
using velorin::Block;
using velorin::Page;
using velorin::Reference;

namespace {

// What a content-only page writes around its blocks. newPage() and parsed() give such a page
// unless told otherwise, so most expectations below are built from this and paragraph(); a page
// made with false as second argument writes the whole document frame instead.
std::string division(const std::string& blocks) {
    return "<div class='velorin'>\n" + blocks + "</div>\n";
}

// The lines must bring their own line ends, the last one included, because the closing tag follows
// them directly.
std::string paragraph(const std::string& lines) {
    return "<p class='paragraph'>\n" + lines + "</p>\n";
}

// The expected blocks are a std::string because the rows join literals with the results of
// paragraph().
struct ParseCase {
    const char* name;
    const char* input;
    std::string blocks;
};

// What a line means depends on the block that is open: "#b" continues a bullet item, starts an
// item in a numbered list and is text elsewhere. An o followed by a no-break space starts an item
// that keeps the space, but an o followed by an accented letter is text. The line that opens or
// closes a quotation, comment, margin note or verbatim run loses the rest of its text. In
// "~\ncode\n" the empty rest after the last line end still counts as a line, hence the blank line
// before the end tag.
const ParseCase PARSE_CASES[] = {
    {"empty input", "", ""},
    {"only blank lines", "\n\n \t\n\n", ""},
    {"text without a final line end", "text", paragraph("text\n")},
    {"blank lines separate paragraphs", "a\nb\n\n\nc\n", paragraph("a\nb\n") + paragraph("c\n")},
    {"a tab-only line is blank", "a\n\t\nb", paragraph("a\n") + paragraph("b\n")},
    {"accented letters are text", "a\n\xc3\xa9\nb", paragraph("a\n\xc3\xa9\nb\n")},
    {"no-break and ideographic spaces only are blank", "a\n\xc2\xa0\xe3\x80\x80\nb",
     paragraph("a\n") + paragraph("b\n")},
    {"a list character before a no-break space", "o\xc2\xa0x\no\xc3\xbc x",
     "<ul>\n<li>\xc2\xa0x\no\xc3\xbc x\n</li></ul>\n"},
    {"bullet lines give one list", "o one\no two\n", "<ul>\n<li>one\n</li><li>two\n</li></ul>\n"},
    {"oops is text", "oops\n", paragraph("oops\n")},
    {"lists of the two kinds alternate", "o a\n1) b\no c\n",
     "<ul>\n<li>a\n</li></ul>\n<ol>\n<li>b\n</li></ol>\n<ul>\n<li>c\n</li></ul>\n"},
    {"other lines continue the item", "o a\nmore\n\nafter",
     "<ul>\n<li>a\nmore\n</li></ul>\n" + paragraph("after\n")},
    {"a hash continues a bullet item", "o a\n#b", "<ul>\n<li>a\n#b\n</li></ul>\n"},
    {"a hash starts a numbered item", "1) a\n#b", "<ol>\n<li>a\n</li><li>b\n</li></ol>\n"},
    {"a hash outside a list is text", "#b", paragraph("#b\n")},
    {"a tab line after text starts a paragraph", "text\n\tindented\nmore",
     paragraph("text\n") + paragraph("\tindented\nmore\n")},
    {"a tab line after an item continues it", "o a\n\tindented",
     "<ul>\n<li>a\n\tindented\n</li></ul>\n"},
    {"a title closes the paragraph", "text\n-Title\nmore",
     paragraph("text\n") + "<h1 class='h1'>Title</h1>\n" + paragraph("more\n")},
    {"quotation markers around paragraphs", "text\n|\nquoted\n|\nafter",
     paragraph("text\n") + "<blockquote>\n" + paragraph("quoted\n") + "</blockquote>\n" +
         paragraph("after\n")},
    {"a quotation left open closes at the end of the input", "| ignored\nq\n",
     "<blockquote>\n" + paragraph("q\n") + "</blockquote>\n"},
    {"a comment swallows every rule up to the next bang line",
     "a\n!comment\n.x\n[k] y\n~\no z\n!end\nb", paragraph("a\n") + paragraph("b\n")},
    {"a comment left open swallows the rest", "a\n!\nb\nc", paragraph("a\n")},
    {"no rule applies inside a verbatim run", "~\n!x\n.y\no z\n|\n[k]\n~ closing\nafter",
     "<pre>\n!x\n.y\no z\n|\n[k]\n</pre>\n" + paragraph("after\n")},
    {"a verbatim run left open ends with the input", "~\ncode\n", "<pre>\ncode\n\n</pre>\n"},
    {"raw html after text", "text\n~html\n<hr>\n~\n", paragraph("text\n") + "<hr>\n"},
    {"raw latex is absent from html", "~latex\n\\newpage\n~\n", ""},
    {"a margin note run", "@ ignored\nnote one\n.not a heading\n@\n",
     "<p class='marginnote'>\nnote one\n.not a heading\n\n</p>\n"},
};

TEST(PageParsing, RulesAndRuns) {
    for (const ParseCase& c : PARSE_CASES) {
        // The page is a temporary that lives to the end of this statement, long enough for html()
        // to read it.
        EXPECT_EQ(division(c.blocks), html(*parsed(c.input))) << c.name;
    }
}

TEST(PageParsing, HeadingsCloseTheParagraphAndTakeThePageClass) {
    // Dots give a numbered heading and commas a starred one, and the blank after the commas is
    // dropped. The blank line before "text" is written by the paragraph, which is why the two
    // headings in the book case stand without one between them.
    EXPECT_EQ("\\section{Intro}\n\ntext\n\n\\subsection*{Sub}\n\nmore\n\n",
              texOfBlocks(*parsed(".Intro\ntext\n,, Sub\nmore")));
    // In a book the levels move up by one: a single dot is a chapter and two dots a section, where
    // the default class above gives a section and a subsection.
    EXPECT_EQ("\\chapter{Intro}\n\\section{Sub}\n", texOfBlocks(*parsed(".Intro\n..Sub", "book")));
}

// The references of the page, as "key=text" lines.
std::string referencesOf(const Page& page) {
    std::string entries;
    const corvane::adt::IIterator<Block>* each = page.getBlocks().elements();
    while (each->hasNext()) {
        const Block* block = each->next();
        if (block->getType() == Block::REFERENCE) {
            // The cast is sound because the type was tested just before.
            const Reference* reference = static_cast<const Reference*>(block);
            entries +=
                std::string(reference->getKey().getChars()) + "=" + reference->getText() + "\n";
        }
    }
    // elements() hands the iterator to its caller; the blocks it walked over stay with the page.
    delete each;
    return entries;
}

TEST(PageParsing, ReferenceRunsEndAtABlankLine) {
    testing::internal::CaptureStderr();
    // Inside a run "[b] continues" does not start an entry but joins the one before it, whereas a
    // line that begins with "[]" does start one, here with an empty key. The blank line ends the
    // run, so "[c]" is read as a first line again.
    const std::unique_ptr<Page> page =
        parsed("text\n[a] first\n[b] continues\n \t more\n[] empty key\n\n[c] second run\n");
    // Two messages for three entries: as many as there are runs.
    EXPECT_EQ("Page::parseReference\nPage::parseReference\n",
              testing::internal::GetCapturedStderr());
    // One type number for each block in page order: the paragraph, then the three references.
    EXPECT_EQ("6 8 8 8", typesOf(*page));
    EXPECT_EQ("a= first [b] continues more\n= empty key\nc= second run\n", referencesOf(*page));
}

TEST(PageParsing, ReferenceLinesWithoutClosingBracketOrText) {
    testing::internal::CaptureStderr();
    const std::unique_ptr<Page> page = parsed("[key]\n\n[open text\n\n[\n");
    // The text is not wanted here, but the call is needed: GoogleTest allows one capture of the
    // stream at a time, so a capture left open would abort the next test that starts one.
    testing::internal::GetCapturedStderr();
    // Without a closing bracket the whole rest of the line is the key, so "[open text" has no text
    // and "[" has neither key nor text.
    EXPECT_EQ("key=\nopen text=\n=\n", referencesOf(*page));
}

TEST(PageParsing, EveryInputStartsInAFreshState) {
    // One page takes three inputs, and the first two end with something open: a comment after a
    // list, then a verbatim run inside a quotation. The blocks add up, but the open runs must not:
    // "continues no list" has to become a paragraph of its own, and the last "|" has to open a new
    // quotation instead of closing the old one.
    const std::unique_ptr<Page> page = newPage();
    parseInto(*page, "o item\n!open comment\nswallowed");
    parseInto(*page, "|\nfirst\n~\nopen verbatim");
    parseInto(*page, "continues no list\n|");
    EXPECT_EQ(division("<ul>\n<li>item\n</li></ul>\n<blockquote>\n" + paragraph("first\n") +
                       "<pre>\nopen verbatim\n</pre>\n</blockquote>\n" +
                       paragraph("continues no list\n") + "<blockquote>\n</blockquote>\n"),
              html(*page));
}

TEST(PageParsing, AReadFailureKeepsTheClosedBlocksAndDropsTheOpenOne) {
    const std::unique_ptr<Page> page = newPage();
    FailingEndPoint source("a\n\n~\nverbatim\n~\nb\nc");
    corvane::io::InputStream input(source);
    // Declared outside the try so that the test can first assert that parse() threw, and only then
    // look at the page. The exception is thrown as a pointer, so whoever catches it has to delete
    // it.
    IOException* failure = nullptr;
    try {
        page->parse(input);
    } catch (IOException* e) {
        failure = e;
    }
    ASSERT_NE(nullptr, failure);
    delete failure;
    // The blank line had closed "a" and the second "~" the verbatim run, so both are on the page.
    // The paragraph with "b" was still open when reading failed and is missing.
    EXPECT_EQ(division(paragraph("a\n") + "<pre>\nverbatim\n</pre>\n"), html(*page));
}

// A block that counts its destruction.
class CountedBlock : public velorin::Block, public Counted {
public:
    CountedBlock() : Block(Block::BLOCKQUOTE) {}
    void print(corvane::io::PrintWriter&, const velorin::HtmlText&) const override {}
    void printTex(corvane::io::PrintWriter&) const override {}
};

TEST(PageBlocks, ThePageOwnsItsBlocksAndDropsEmptyParagraphs) {
    Counted::reset();
    // Released from its smart pointer so that the test can delete the page between two readings of
    // the counter.
    Page* page = newPage().release();
    page->add(new CountedBlock());
    page->add(new velorin::Paragraph());
    page->add(new CountedBlock());
    EXPECT_EQ("10 10", typesOf(*page));
    EXPECT_EQ(0, Counted::destroyed());
    delete page;
    // Exactly two: a block deleted twice or left behind would both change the count.
    EXPECT_EQ(2, Counted::destroyed());
}

TEST(PageBlocks, ADocumentReleasesEveryCoreBlockItUsed) {
    // These two calls come before the count is taken so that whatever they allocate and keep for
    // later use is already part of it and does not look like a leak of the page.
    String::emptyString();
    corvane::io::IO::err();
    const std::int64_t start = corvane::core::base::CRuntime_GetAllocationCount();
    {
        testing::internal::CaptureStderr();
        // The page dies at the end of this inner scope, before the allocations are counted again.
        const std::unique_ptr<Page> page = parsed(
            "-T\n--A\n.H\ntext /a/ [k]\n\to x\no y\nz\n1) n\n|\n@\nnote\n@\n|\n~\nv\n~\n[k] ref\n");
        testing::internal::GetCapturedStderr();
        // Both outputs are thrown away; they are made because printing allocates too, and what it
        // takes must also be given back.
        html(*page);
        texOfBlocks(*page);
    }
    EXPECT_EQ(start, corvane::core::base::CRuntime_GetAllocationCount());
}

// A document of every kind of block, with citations before and after the
// references they name, so that a reference deleted too early would show.
const char* const EVERY_BLOCK =
    "-T\n--A\n.H\ncite [k] first\n\to x\no y\nz\n1) n\n|\n@\nnote\n@\n|\n~\nv\n~\n"
    "[k] the ref\n[]j other\n\nthen [j] and [k]\n..H2\nlast [k]\n";

// A second print of the same page writes the first one's text again in both
// formats: the bibliography opens and closes again, the title repeats.
TEST(PageOutput, PrintingAPageTwiceWritesTheSameTextTwice) {
    testing::internal::CaptureStderr();
    // Numbering starts again at 1, whatever earlier tests created. The count in the bibliography
    // below depends on it.
    velorin::RunState::reset();
    const std::unique_ptr<Page> page = newPage("article", false);
    parseInto(*page, EVERY_BLOCK);
    testing::internal::GetCapturedStderr();
    // Prints the whole document with preamble and end, where texOfBlocks() gives the blocks alone.
    const auto latex = [&] {
        return rendered([&](corvane::io::PrintWriter& w) { page->printTex(w); });
    };
    const std::string firstHtml = html(*page);
    const std::string firstLatex = latex();
    // Each second print comes after a print of both formats, so state left behind by either one
    // would show as a difference.
    EXPECT_EQ(firstHtml, html(*page));
    EXPECT_EQ(firstLatex, latex());
    EXPECT_NE(std::string::npos, firstHtml.find("<title>T</title>\n"));
    EXPECT_NE(std::string::npos, firstHtml.find("</table>\n"));
    // The page has two references and the argument is 3, one more than the last ordinal, just as
    // four references give 5 in the bibliography test at the end.
    EXPECT_NE(std::string::npos, firstLatex.find("\\begin{thebibliography}{3}\n\n\\bibitem{k}"));
    EXPECT_NE(std::string::npos, firstLatex.find("\\end{thebibliography}\n\n"));
}

// The fixed packages and the lines after them that choose by engine.
std::string fixedPackages() {
    // Opened as binary so that the line ends are compared as they stand in the file.
    std::ifstream file(VELORIN_ENGINE_LINES_FILE, std::ios::binary);
    std::ostringstream engineLines;
    engineLines << file.rdbuf();
    // Copying through the buffer does not set the end flag of the file stream, so good() is still
    // true after a complete read and false if the file did not open. An ASSERT macro cannot be
    // used here because the function returns a value.
    EXPECT_TRUE(file.good()) << "cannot read " << VELORIN_ENGINE_LINES_FILE;
    return "\\usepackage{moreverb}\n"
           "\\usepackage{verbatim}\n"
           "\\usepackage{graphicx}\n"
           "\\usepackage{epstopdf}\n"
           "\\usepackage{float}\n"
           "\\usepackage{textcomp}\n" +
           engineLines.str();
}

// For pages without the glossaries package, which puts a line of its own between these two.
const char* const DOCUMENT_START = "\\makeindex\n\\begin{document}\n";

// Ends where the title or the style element would follow. The language is the one written when
// none was set, so a test that sets another cannot use this text.
const char* const PAGE_HEAD = "<!DOCTYPE html>\n<html lang='en'>\n<head>\n<meta charset='utf-8'>\n"
                              "<meta name='viewport' content='width=device-width'>\n";

// Document text in every channel that reaches the page: titles, headings,
// lines with a citation, list items, a margin note, verbatim and raw blocks,
// reference keys and texts.
const char* const TEXT_IN_EVERY_CHANNEL = "-T <i>&amp;\n--A <b>\n.H <x>&\n"
                                          "text <b>bold & *star* [k] [no<key>] 'q <s>' [a&b]\n"
                                          "\n"
                                          "o item <li>\n"
                                          "1) num <x>\n"
                                          "@\nnote <script>\n@\n"
                                          "~\nverb <x> &amp;\n~\n"
                                          "~html\n<script>raw</script>\n~\n"
                                          "[k] ref <b>&'s\n"
                                          "\n[a&b] second\n";

std::string htmlOfEveryChannel(bool safe) {
    // The expected links are numbered 1 and 2, which holds only if no earlier reference has been
    // counted.
    velorin::RunState::reset();
    const std::unique_ptr<Page> page = newPage();
    page->setSafe(safe);
    testing::internal::CaptureStderr();
    parseInto(*page, TEXT_IN_EVERY_CHANNEL);
    testing::internal::GetCapturedStderr();
    return html(*page);
}

TEST(PageOutput, ASafePageEscapesEveryPieceOfDocumentTextAndLeavesRawHtmlOut) {
    // The attribute stands in single quotes, so the apostrophe of the reference text becomes an
    // entity here, while the table cell below keeps it as it is.
    const std::string link = "<a href='#k' title=' ref &lt;b&gt;&amp;&#39;s'>1</a>";
    // The key is escaped in the link and in the id alike, so that the two still name the same
    // target.
    const std::string secondLink = "<a href='#a&amp;b' title=' second'>2</a>";
    // An entity already in the source is escaped like other text: "&amp;" comes out as
    // "&amp;amp;". "[no<key>]" names no reference and stays in its brackets without a link, and
    // nothing stands between the verbatim block and the table, where the raw html would be.
    EXPECT_EQ(division("<h1 class='h1'>T &lt;i&gt;&amp;amp;</h1>\n"
                       "<p class='subtitle'>A &lt;b&gt;</p>\n"
                       "<h2 class='h2'>H &lt;x&gt;&amp;</h2>\n" +
                       paragraph("text &lt;b&gt;bold &amp; <b>star</b> [" + link +
                                 "] [no&lt;key&gt;] 'q &lt;s&gt;' [" + secondLink + "]\n") +
                       "<ul>\n<li>item &lt;li&gt;\n</li></ul>\n"
                       "<ol>\n<li>num &lt;x&gt;\n</li></ol>\n"
                       "<p class='marginnote'>\nnote &lt;script&gt;\n\n</p>\n"
                       "<pre>\nverb &lt;x&gt; &amp;amp;\n</pre>\n"
                       "<table class='references'>\n"
                       "<tr>\n<td class='bibkey'><a id='k'>[1]</a></td>\n"
                       "<td class='reference'> ref &lt;b&gt;&amp;'s</td>\n"
                       "<tr>\n<td class='bibkey'><a id='a&amp;b'>[2]</a></td>\n"
                       "<td class='reference'> second</td>\n"
                       "</table>\n"),
              htmlOfEveryChannel(true));
}

// As written, tags and entities pass and only an '&' or '<' that cannot be
// markup is escaped.
TEST(PageOutput, APageIsNotSafeUnlessAskedToBe) {
    const std::string page = htmlOfEveryChannel(false);
    EXPECT_NE(std::string::npos, page.find("<h1 class='h1'>T <i>&amp;</h1>\n"));
    EXPECT_NE(std::string::npos, page.find("text <b>bold &amp; <b>star</b> ["));
    EXPECT_NE(std::string::npos, page.find("<script>raw</script>\n"));
    // Even here a verbatim block shows its tags as text; only the entity passes unchanged.
    EXPECT_NE(std::string::npos, page.find("<pre>\nverb &lt;x&gt; &amp;\n</pre>\n"));
}

TEST(PageOutput, SafetyLeavesTheLatexAlone) {
    std::string documents[2];
    for (int safe = 0; safe < 2; ++safe) {
        // Both turns must number their references from the same start, or the two documents would
        // differ for a reason that has nothing to do with the flag.
        velorin::RunState::reset();
        const std::unique_ptr<Page> page = newPage();
        page->setSafe(safe == 1);
        testing::internal::CaptureStderr();
        parseInto(*page, TEXT_IN_EVERY_CHANNEL);
        testing::internal::GetCapturedStderr();
        documents[safe] = rendered([&](corvane::io::PrintWriter& w) { page->printTex(w); });
    }
    EXPECT_EQ(documents[0], documents[1]);
    // LaTeX has its own escapes, which do not know entities: the ampersand is escaped and "amp;"
    // stays as text.
    EXPECT_NE(std::string::npos,
              documents[1].find("\\title{T \\textless{}i\\textgreater{}\\&amp;}"));
}

TEST(PageOutput, AnEmptyPageIsACompleteDocument) {
    const std::unique_ptr<Page> page = newPage("article", false);
    EXPECT_EQ(std::string(PAGE_HEAD) + "</head>\n<body class='velorin'>\n<main>\n" +
                  "<div class='velorin'>\n</div>\n</main>\n</body>\n</html>\n",
              html(*page));
    // The brackets of the class options are written even when there are none, and without a title
    // no title line appears.
    EXPECT_EQ(std::string("\\documentclass[]{article}\n") + fixedPackages() + DOCUMENT_START +
                  "\\end{document}\n",
              rendered([&](corvane::io::PrintWriter& w) { page->printTex(w); }));
}

TEST(PageOutput, TheLanguageIsACopyWrittenAsGivenAndTheContentOnlyDivisionHasNone) {
    const std::unique_ptr<Page> page = newPage("article", false);
    const std::unique_ptr<Page> contentOnly = newPage();
    {
        // The tag is destroyed before anything is printed, so a page that kept a reference to it
        // would read a dead string.
        const String tag("de-CH");
        page->setLanguage(tag);
        contentOnly->setLanguage(tag);
    }
    const std::string frame = html(*page);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix: the answer is 0 or npos.
    EXPECT_EQ(0u, frame.rfind("<!DOCTYPE html>\n<html lang='de-CH'>\n<head>\n", 0)) << frame;
    EXPECT_EQ(division(""), html(*contentOnly));
}

TEST(PageOutput, ThePreambleTakesClassOptionsAndPackagesAsGiven) {
    // The package list is cut at the commas without trimming: " x" keeps its blank, the gap
    // between the last two commas gives an empty name, and nothing is written for the end after
    // the last comma. The name glossaries also brings the \\makeglossaries line after \\makeindex.
    const std::unique_ptr<Page> page = newPage("report", false, "glossaries, x,,", "twocolumn,A4");
    parseInto(*page, "text");
    EXPECT_EQ(std::string("\\documentclass[twocolumn,A4]{report}\n") + fixedPackages() +
                  "\\usepackage{glossaries}\n\\usepackage{ x}\n\\usepackage{}\n" +
                  "\\makeindex\n\\makeglossaries\n\\begin{document}\n" +
                  "\ntext\n\n\\end{document}\n",
              rendered([&](corvane::io::PrintWriter& w) { page->printTex(w); }));
}

// A null babel means that the preamble has no babel line for this tag.
struct BabelCase {
    const char* tag;
    const char* babel;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// BabelCase. Without it a failing case would be shown as raw bytes instead of its tag.
void PrintTo(const BabelCase& c, std::ostream* out) {
    *out << c.tag;
}

class BabelLanguages : public testing::TestWithParam<BabelCase> {};

// The babel line stands between the engine lines and the extra packages.
TEST_P(BabelLanguages, FollowTheFirstSubtagOfASetLanguage) {
    // The extra package x is there to fix the place of the babel line, which must come before it.
    const std::unique_ptr<Page> page = newPage("article", false, "x");
    page->setLanguage(String(GetParam().tag));
    const std::string babel = GetParam().babel == nullptr
                                  ? ""
                                  : std::string("\\usepackage[") + GetParam().babel + "]{babel}\n";
    EXPECT_EQ(std::string("\\documentclass[]{article}\n") + fixedPackages() + babel +
                  "\\usepackage{x}\n" + DOCUMENT_START + "\\end{document}\n",
              rendered([&](corvane::io::PrintWriter& w) { page->printTex(w); }));
}

// The part before the first hyphen decides, in either case of letters, and must match as a whole:
// "FR-ca" is French, but "eng", "e" and "nl1" match nothing, and "x-en" is looked up as "x".
const BabelCase BABEL_CASES[] = {
    {"en", "english"},    {"fr", "french"},        {"de", "ngerman"},
    {"es", "spanish"},    {"it", "italian"},       {"pt", "portuguese"},
    {"nl", "dutch"},      {"pl", "polish"},        {"cs", "czech"},
    {"sv", "swedish"},    {"de-CH", "ngerman"},    {"FR-ca", "french"},
    {"Sv", "swedish"},    {"pt-BR", "portuguese"}, {"en-GB-oxendict", "english"},
    {"ja", nullptr},      {"eng", nullptr},        {"e", nullptr},
    {"zh-Hant", nullptr}, {"x-en", nullptr},       {"nl1", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, BabelLanguages, testing::ValuesIn(BABEL_CASES));

TEST(PageOutput, TheStylesheetIsEmbeddedAsOneLineExceptInContentOnlyMode) {
    MemoryEndPoint css("body {\n  margin: 0;\n}\n");
    corvane::io::InputStream input(css);

    const std::unique_ptr<Page> page = newPage("article", false);
    page->parseStyleSheet(input);
    // Line ends are removed and nothing is put in their place; the two blanks of the indentation
    // remain.
    EXPECT_STREQ("body {  margin: 0;}", page->getStyleSheet().getChars());
    EXPECT_EQ(std::string(PAGE_HEAD) +
                  "<style type='text/css'>\nbody {  margin: 0;}\n</style>\n</head>\n"
                  "<body class='velorin'>\n<main>\n<div class='velorin'>\n</div>\n"
                  "</main>\n</body>\n</html>\n",
              html(*page));

    MemoryEndPoint again("p {}");
    corvane::io::InputStream secondInput(again);
    const std::unique_ptr<Page> contentOnly = newPage();
    contentOnly->parseStyleSheet(secondInput);
    EXPECT_EQ(division(""), html(*contentOnly));
}

TEST(PageOutput, PrintingToASystemStreamWritesTheHtmlPage) {
    const std::unique_ptr<Page> page = newPage();
    parseInto(*page, "caf\xc3\xa9");
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    page->print(file);
    // C requires a repositioning between writing to a stream and reading from it, and the reading
    // has to begin at the start.
    std::rewind(file);
    char text[128] = {0};
    const std::size_t count = std::fread(text, 1, sizeof(text) - 1, file);
    std::fclose(file);
    // A plain writer: the bytes pass without entity conversion.
    EXPECT_EQ(division(paragraph("caf\xc3\xa9\n")), std::string(text, count));
}

// Runs check in a child process started for this test alone, so that the
// run-wide state (Heading::min, the reference counters) starts as it does in
// a conversion. check answers an empty text, or what differs.
void expectInFreshRun(const std::function<std::string()>& check) {
    // This style runs the test program again for the one test, whereas the fast style would fork
    // this process and take over whatever state earlier tests had left in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result. The empty pattern matches whatever the child wrote, so the
    // difference goes to the error stream just to be shown when the code is not 0.
    EXPECT_EXIT(
        {
            const std::string difference = check();
            std::fputs(difference.c_str(), stderr);
            std::exit(difference.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Being empty for equal texts, several results can be joined with + and the sum is empty only if
// all of them match.
std::string difference(const std::string& expected, const std::string& actual) {
    return expected == actual ? "" : "expected:\n" + expected + "\nactual:\n" + actual + "\n";
}

TEST(FreshRunDeathTest, HeadingClassesFollowTheShallowestHeadingOfAllInputs) {
    expectInFreshRun([] {
        const std::unique_ptr<Page> page = newPage();
        parseInto(*page, "..two\n.......seven\nnext");
        // Parsed last, yet it changes the classes of the headings before it, so classes are
        // settled at print time. The class is dots - fewest dots + 2: with a fewest of 1, two dots
        // give h3, seven give h8 and one gives h2.
        parseInto(*page, ".one");
        return difference(division("<h3 class='h3'>two</h3>\n<p class='h8'>seven " +
                                   paragraph("next\n") + "<h2 class='h2'>one</h2>\n"),
                          html(*page));
    });
}

TEST(FreshRunDeathTest, TheShallowestHeadingGetsClassH2) {
    expectInFreshRun([] {
        const std::unique_ptr<Page> page = parsed("..two\n...three\n.......seven");
        // Now the fewest is 2, so two dots give 2 - 2 + 2 = h2 and seven give h7. The element does
        // not move with it: it is still h3 for two dots and h4 for three, and seven dots, beyond
        // the six levels of HTML, become a p.
        return difference(division("<h3 class='h2'>two</h3>\n<h4 class='h3'>three</h4>\n"
                                   "<p class='h7'>seven "),
                          html(*page));
    });
}

// The HTML table holds only entries: the paragraph between them closes it
// and the next entry opens another. Only the first entry of a key that can
// be an id has one.
TEST(FreshRunDeathTest, TheBibliographySpansTheFirstAndLastReference) {
    expectInFreshRun([] {
        testing::internal::CaptureStderr();
        const std::unique_ptr<Page> page = parsed("[a] A's\n\ntext\n\n[o'b] B\n[]\n\n[a] again\n");
        testing::internal::GetCapturedStderr();
        // Numbers run on across the two tables. The third entry has no id because its key is
        // empty, the fourth because "a" was already used by the first.
        const std::string rows =
            "<table class='references'>\n<tr>\n<td class='bibkey'><a id='a'>[1]</a></td>\n"
            "<td class='reference'> A's</td>\n</table>\n" +
            paragraph("text\n") +
            "<table class='references'>\n"
            "<tr>\n<td class='bibkey'><a id='o&#39;b'>[2]</a></td>\n"
            "<td class='reference'> B</td>\n"
            "<tr>\n<td class='bibkey'><a>[3]</a></td>\n<td class='reference'></td>\n"
            "<tr>\n<td class='bibkey'><a>[4]</a></td>\n<td class='reference'> again</td>\n"
            "</table>\n";
        // LaTeX gets one environment from the first reference to the last, with the paragraph
        // inside it, and a repeated or empty key is written as it is.
        const std::string bibliography = "\\begin{thebibliography}{5}\n\n\\bibitem{a}\n A's\n\n"
                                         "\ntext\n\n"
                                         "\\bibitem{o'b}\n B\n\n\\bibitem{}\n\n\n"
                                         "\\bibitem{a}\n again\n\n"
                                         "\\end{thebibliography}\n\n";
        return difference(division(rows), html(*page)) +
               difference(bibliography, texOfBlocks(*page));
    });
}

} // namespace
