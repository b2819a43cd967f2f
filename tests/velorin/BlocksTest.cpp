// The simple blocks: what each reads from its line, what it writes in both
// formats, its type code and who deletes the lines it is given.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Counted.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Blockquote.h>
#include <velorin/Heading.h>
#include <velorin/List.h>
#include <velorin/ListItem.h>
#include <velorin/MarginNote.h>
#include <velorin/OrderedList.h>
#include <velorin/Paragraph.h>
#include <velorin/Preformatted.h>
#include <velorin/Reference.h>
#include <velorin/Title.h>

#include "Rendering.h"

using corvane::base::String;
using namespace velorin;

namespace {

// One heading line with what a Heading is to read from it; the same expectations hold for both
// constructors.
struct HeadingCase {
    const char* line;
    // The length of the leading run of dots and commas, mixed or not: ".,.c" has depth 3, while in
    // ".a.b" the second dot comes after text and belongs to it.
    int depth;
    // Set by a run that begins with a comma: ",,. t" is starred, ".,.c" is not although a comma
    // stands inside its run.
    bool starred;
    // What follows the run, without the blanks, tabs and line feed around it. A carriage return
    // stays, as ". a\r" shows.
    const char* text;
};

// Texts on either side of the most a heading keeps in itself (47 bytes).
const std::string KEPT_INSIDE(47, 'k');
const std::string KEPT_OUTSIDE(48, 'o');
// The padding is trimmed away, so the raw line has 52 bytes but its text exactly 47; the line
// below leaves 48 of its 51 bytes.
const std::string KEPT_INSIDE_LINE = ".. " + KEPT_INSIDE + " \t";
const std::string KEPT_OUTSIDE_LINE = ",\t" + KEPT_OUTSIDE + "\n";

// The last two rows point into the strings above. Those must be defined earlier in this file,
// because objects of one source file are initialized in the order of their definitions.
const HeadingCase HEADING_CASES[] = {
    {".a", 1, false, "a"},
    {"..  two words \t", 2, false, "two words"},
    {",x", 1, true, "x"},
    {".,.c", 3, false, "c"},
    {",,. t", 3, true, "t"},
    {"...", 3, false, ""},
    {". \t ", 1, false, ""},
    {".a.b", 1, false, "a.b"},
    {". a\r", 1, false, "a\r"},
    {KEPT_INSIDE_LINE.c_str(), 2, false, KEPT_INSIDE.c_str()},
    {KEPT_OUTSIDE_LINE.c_str(), 1, true, KEPT_OUTSIDE.c_str()},
};

// From a Line and from the same text lent with more bytes after it and no
// zero byte at its end, as the block parser lends it.
TEST(Headings, DepthStarAndTextComeFromTheLeadingRun) {
    for (const HeadingCase& c : HEADING_CASES) {
        // The extra bytes would show in the result if the constructor read past the length it is
        // given: "..." would become a heading of depth 4 with the text "x, more".
        const std::string lent = std::string(c.line) + ".x, more";
        const Heading fromLine(lineOf(c.line), String("article"));
        const Heading fromText(lent.data(), static_cast<long>(std::strlen(c.line)),
                               String("article"));
        for (const Heading* heading : {&fromLine, &fromText}) {
            SCOPED_TRACE(c.line);
            EXPECT_EQ(c.depth, heading->getDepth());
            EXPECT_EQ(c.starred, heading->isStarred());
            // This comparison stops at a zero byte, so the text must end with one even when it was
            // lent without. It would not notice a wrong stored length, hence the separate check
            // below.
            EXPECT_STREQ(c.text, heading->getText().getChars());
            EXPECT_EQ(static_cast<long>(std::strlen(c.text)), heading->getText().getLength());
            // The minimum is shared by all headings and is not reset in this test, so earlier
            // headings may have lowered it further; only the upper bound is certain.
            EXPECT_LE(Heading::min, c.depth);
        }
    }
}

struct HtmlHeadingCase {
    // The shallowest heading of the run, made first.
    std::string shallowest;
    std::string line;
    // Whether markup in the text is encoded too. An ampersand followed by a blank is encoded
    // either way, but "<i>" passes through unless this is set.
    bool safe;
    std::string html;
};

// Used by the table below as well as by the LaTeX test, so it has to be defined before the table
// that copies it.
const std::string LONG_TEXT(300, 'w');

// The element follows the depth alone (depth + 1), the class the distance from the shallowest
// heading (depth - min + 2): "...Three" after "..s" gives h4 with class h3. At depth 6 there is no
// h7, so a paragraph carries the heading role and level; from depth 7 on the output ends with a
// blank and the paragraph stays open.
const HtmlHeadingCase HTML_HEADING_CASES[] = {
    {".s", ".One", false, "<h2 class='h2'>One</h2>\n"},
    {"..s", "...Three", false, "<h4 class='h3'>Three</h4>\n"},
    {".....s", ".....Five", false, "<h6 class='h2'>Five</h6>\n"},
    {".s", "......Six", false, "<p class='h7' role='heading' aria-level='7'>Six</p>\n"},
    {".s", ".......Deep", false, "<p class='h8'>Deep "},
    {".s", "............Twelve", false, "<p class='h13'>Twelve "},
    {".s", ". a & b <i>c</i> d > e", false, "<h2 class='h2'>a &amp; b <i>c</i> d > e</h2>\n"},
    {".s", ". a & b <i>c</i> d > e", true,
     "<h2 class='h2'>a &amp; b &lt;i&gt;c&lt;/i&gt; d &gt; e</h2>\n"},
    {".s", ".." + LONG_TEXT, false, "<h3 class='h3'>" + LONG_TEXT + "</h3>\n"},
    {".s", "......" + LONG_TEXT + "&", true,
     "<p class='h7' role='heading' aria-level='7'>" + LONG_TEXT + "&amp;</p>\n"},
    {".s", "........" + LONG_TEXT, false, "<p class='h9'>" + LONG_TEXT + " "},
};

TEST(Headings, HtmlFollowsTheDepthAndTheShallowestHeading) {
    for (const HtmlHeadingCase& c : HTML_HEADING_CASES) {
        // Without this the minimum of the case before would survive: after the first row it is 1,
        // and "...Three" would get class h4 instead of h3.
        Heading::min = Heading::NO_HEADING_YET;
        // Made only for its effect on Heading::min, which its constructor lowers; it has to exist
        // before the tested heading is printed.
        const Heading shallowest(lineOf(c.shallowest.c_str()), String("article"));
        const Heading heading(lineOf(c.line.c_str()), String("article"));
        const std::string written =
            rendered([&](corvane::io::PrintWriter& w) { heading.print(w, HtmlText(c.safe)); });
        EXPECT_EQ(c.html, written) << c.line << (c.safe ? " (safe)" : "");
    }
    // Leaves no minimum behind for the tests that run after this one.
    Heading::min = Heading::NO_HEADING_YET;
}

struct SectioningCase {
    const char* line;
    const char* documentClass;
    const char* expected;
};

// An article starts at \section, a report or book one step higher at \chapter, so five dots give
// \subparagraph in the one and \paragraph in the other. Depths beyond the last command stay at
// \subparagraph. The class name is compared with its case: "Report" counts as an article. Text
// inside balanced braces is kept, as in {c_d}, while a closing brace without a partner is escaped.
const SectioningCase SECTIONING_CASES[] = {
    {", x", "article", "\\section*{x}\n"},
    {", x", "report", "\\chapter*{x}\n"},
    {".x", "book", "\\chapter{x}\n"},
    {".x", "Report", "\\section{x}\n"},
    {"..x", "article", "\\subsection{x}\n"},
    {"...x", "article", "\\subsubsection{x}\n"},
    {"....x", "article", "\\paragraph{x}\\\n"},
    {".....x", "article", "\\subparagraph{x}\\\n"},
    {".....x", "book", "\\paragraph{x}\\\n"},
    {"........x", "article", "\\subparagraph{x}\\\n"},
    {", a_b {c_d} 50%", "article", "\\section*{a\\_b {c_d} 50\\%}\n"},
    {".....x & y", "article", "\\subparagraph{x \\& y}\\\n"},
    {".\\LaTeX{} } |", "book", "\\chapter{\\LaTeX{} \\} \\textbar{}}\n"},
};

TEST(Headings, LatexSectioningFollowsDepthAndDocumentClass) {
    for (const SectioningCase& c : SECTIONING_CASES) {
        EXPECT_EQ(c.expected, tex(Heading(lineOf(c.line), String(c.documentClass))))
            << c.line << " in " << c.documentClass;
    }
    // A text longer than the command is written in one piece with: whole.
    EXPECT_EQ("\\subsection*{" + LONG_TEXT + "}\n",
              tex(Heading(lineOf((",," + LONG_TEXT).c_str()), String("article"))));
    // The same long text with a character to escape at its very end, so that neither the length
    // nor the escape may cost any of it.
    EXPECT_EQ("\\section{" + LONG_TEXT + "\\#}\n",
              tex(Heading(lineOf(("." + LONG_TEXT + "#").c_str()), String("article"))));
}

struct TitleCase {
    const char* line;
    const char* html;
    const char* tex;
};

// One leading dash makes a title, two or more an author line, which also writes \maketitle. Dashes
// at the end are dropped, those inside the text stay, and blanks are kept, so "- spaced -" gives "
// spaced ".
const TitleCase TITLE_CASES[] = {
    {"-The Title", "<h1 class='h1'>The Title</h1>\n", "\\title{The Title}\n"},
    {"- spaced -", "<h1 class='h1'> spaced </h1>\n", "\\title{ spaced }\n"},
    {"-a-b---", "<h1 class='h1'>a-b</h1>\n", "\\title{a-b}\n"},
    {"--An Author", "<p class='subtitle'>An Author</p>\n", "\\author{An Author}\n\\maketitle\n"},
    {"-", "<h1 class='h1'></h1>\n", "\\title{}\n"},
    {"----", "<p class='subtitle'></p>\n", "\\author{}\n\\maketitle\n"},
    {"-50% & <b>", "<h1 class='h1'>50% &amp; <b></h1>\n",
     "\\title{50\\% \\& \\textless{}b\\textgreater{}}\n"},
};

// From a Line and from the same text lent with more bytes after it.
TEST(Titles, LevelAndTextComeFromTheDashes) {
    for (const TitleCase& c : TITLE_CASES) {
        // Reading beyond the given length would turn the lone "-" into a line of three dashes with
        // the text "more", that is, an author instead of an empty title.
        const std::string lent = std::string(c.line) + "--more-";
        const Title fromLine(lineOf(c.line));
        const Title fromText(lent.data(), static_cast<long>(std::strlen(c.line)));
        for (const Title* title : {&fromLine, &fromText}) {
            EXPECT_EQ(c.html, html(*title)) << c.line;
            EXPECT_EQ(c.tex, tex(*title)) << c.line;
        }
    }
    // A line of dashes only counts them all as its level; dropping the dashes at the end does not
    // reduce it.
    EXPECT_EQ(4, Title(lineOf("----")).getLevel());
    EXPECT_STREQ("a-b", Title(lineOf("-a-b---")).getText().getChars());
}

struct ModeCase {
    const char* opening;
    int mode;
};

// The word runs from the first tilde to the next one or to the end, and must match exactly: a
// blank before it, capitals or a further letter all give VERBATIM. In "~~html" the word is empty,
// in "~html~ignored" it is "html".
const ModeCase MODE_CASES[] = {
    {"~", Preformatted::VERBATIM},        {"~html", Preformatted::RAW_HTML},
    {"~latex", Preformatted::RAW_LATEX},  {"~ html", Preformatted::VERBATIM},
    {"~~html", Preformatted::VERBATIM},   {"~HTML", Preformatted::VERBATIM},
    {"~htmlx", Preformatted::VERBATIM},   {"~html~ignored", Preformatted::RAW_HTML},
    {"~latex~", Preformatted::RAW_LATEX},
};

TEST(Preformatted, TheWordAfterTheTildeSelectsTheMode) {
    for (const ModeCase& c : MODE_CASES) {
        EXPECT_EQ(c.mode, Preformatted(lineOf(c.opening)).getMode()) << c.opening;
    }
}

TEST(Preformatted, VerbatimKeepsTheTextAndEncodesOnlyAngleBrackets) {
    Preformatted verbatim(lineOf("~"));
    // The block takes over the line it is given here and deletes it itself.
    verbatim.add(new Line(new String("a < b && c > d")));
    verbatim.add(new Line(new String("\t  /not emphasis/")));
    EXPECT_EQ("<pre>\na &lt; b && c &gt; d\n\t  /not emphasis/\n</pre>\n", html(verbatim));
    EXPECT_EQ("\\begin{verbatimtab}\na < b && c > d\n\t  /not emphasis/\n\n\\end{verbatimtab}\n",
              tex(verbatim));

    // Without lines the HTML has nothing between its tags, but the LaTeX keeps the line feed that
    // is written before \end.
    const Preformatted empty(lineOf("~"));
    EXPECT_EQ("<pre>\n</pre>\n", html(empty));
    EXPECT_EQ("\\begin{verbatimtab}\n\n\\end{verbatimtab}\n", tex(empty));
}

TEST(Preformatted, ARawBlockIsWrittenOnlyInTheFormatItNames) {
    Preformatted rawHtml(lineOf("~html"));
    rawHtml.add(new Line(new String("<b>50%</b>")));
    EXPECT_EQ("<b>50%</b>\n", html(rawHtml));
    EXPECT_EQ("", tex(rawHtml));

    Preformatted rawLatex(lineOf("~latex"));
    // The "%s" has to come out as written, which it would not if the text were used as a format.
    rawLatex.add(new Line(new String("\\newpage %s")));
    EXPECT_EQ("", html(rawLatex));
    EXPECT_EQ("\\newpage %s\n\n", tex(rawLatex));
}

// What the block writes whole: HTML as written or safe, or LaTeX.
std::string printedWhole(const Preformatted& block, bool latex, bool safe) {
    return rendered([&](corvane::io::PrintWriter& w) {
        // LaTeX output takes no HtmlText, so safe makes no difference to it.
        if (latex) {
            block.printTex(w);
        } else {
            block.print(w, HtmlText(safe));
        }
    });
}

// What it writes for lines given a run at a time: a run ends after each
// line whose bit is set in cuts (and after the last).
std::string printedInRuns(const Preformatted& block, const std::vector<std::string>& lines,
                          unsigned cuts, bool latex, bool safe) {
    const HtmlText html(safe);
    return rendered([&](corvane::io::PrintWriter& w) {
        latex ? block.printTexStart(w) : block.printStart(w, html);
        std::string run;
        bool inRun = false;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // Line feeds only join lines within a run; none follows its last line. The flag is
            // needed because an empty run may already hold an empty first line, which testing
            // run.empty() would miss.
            run += (inRun ? "\n" : "") + lines[k];
            inRun = k + 1 < lines.size() && (cuts >> k & 1) == 0;
            if (!inRun) {
                const long length = static_cast<long>(run.size());
                // A run of length 0 is still handed over: it stands for one empty line, not for no
                // line.
                latex ? block.printTexLines(w, run.data(), length)
                      : block.printLines(w, html, run.data(), length);
                run.clear();
            }
        }
        latex ? block.printTexEnd(w) : block.printEnd(w, html);
    });
}

// Every way of cutting the lines into runs, empty lines and a block
// without lines among them, in every mode and format.
TEST(Preformatted, PrintedARunOfLinesAtATimeWritesWhatTheWholeBlockWrites) {
    const std::vector<std::string> lines = {"a < b", "", "&amp; & c > d", "\xc3\xa9 \t x", "<b>"};
    for (const char* opening : {"~", "~html", "~latex"}) {
        for (std::size_t count = 0; count <= lines.size(); ++count) {
            Preformatted block(lineOf(opening));
            const std::vector<std::string> held(lines.begin(), lines.begin() + count);
            for (const std::string& line : held) {
                block.add(line.data(), static_cast<long>(line.size()));
            }
            // Five lines have four places to cut between them, hence 16 patterns. For fewer lines
            // the upper bits change nothing and some patterns repeat.
            for (unsigned cuts = 0; cuts < 16; ++cuts) {
                for (const bool latex : {false, true}) {
                    for (const bool safe : {false, true}) {
                        EXPECT_EQ(printedWhole(block, latex, safe),
                                  printedInRuns(block, held, cuts, latex, safe))
                            << opening << ", " << count << " lines, cuts " << cuts
                            << (latex  ? ", LaTeX"
                                : safe ? ", safe HTML"
                                       : ", HTML");
                    }
                }
            }
        }
    }
}

// The encoded bytes are found eight at a time: one at every offset of a
// long line, beside bytes that differ from them in one bit.
TEST(Preformatted, AByteToEncodeIsFoundAtEveryOffsetOfALongLine) {
    // The length is given for the std::string constructor to take all 14 bytes. Among the near
    // misses, '=' is '<' with its lowest bit changed and \xbc is '<' with its top bit set.
    for (const char c : std::string("<>&=?:;.\"'\x3c\xbc\xbe\xa6", 14)) {
        for (std::size_t at = 0; at < 40; ++at) {
            std::string line(40, 'x');
            line[at] = c;
            // Puts a '?', one bit away from '>', ahead of the tested byte and moves that byte one
            // place on: for at = 10 they stand at 5 and 11. The line now has 41 bytes, one more
            // than five groups of eight, so the last round tests the leftover byte.
            line.insert(line.begin() + static_cast<long>(at / 2), '>' ^ 1);
            for (const bool safe : {false, true}) {
                std::string expected = "<pre>\n";
                for (const char k : line) {
                    const char* entity = HtmlText::entityOf(k);
                    // Built one byte at a time from the same entities, so that the test checks the
                    // search and not the table. A verbatim block leaves '&' alone unless the
                    // output is safe.
                    expected +=
                        entity != nullptr && (safe || k != '&') ? entity : std::string(1, k);
                }
                expected += "\n</pre>\n";
                Preformatted verbatim(lineOf("~"));
                verbatim.add(line.data(), static_cast<long>(line.size()));
                EXPECT_EQ(expected, printedWhole(verbatim, false, safe))
                    << "byte " << static_cast<int>(c) << " at " << at;
            }
        }
    }
}

TEST(Preformatted, ARawLatexBlockLoadsABibliographyNamedOnOneOfItsLines) {
    Preformatted rawLatex(lineOf("~latex"));
    Preformatted verbatim(lineOf("~"));
    for (Preformatted* block : {&rawLatex, &verbatim}) {
        // Both blocks get the same lines, so only their mode can explain the different answers
        // below.
        block->add("\\relax", 6);
        EXPECT_FALSE(block->loadsBibliography());
        block->add("x \\addbibresource{refs.bib}", 27);
    }
    EXPECT_TRUE(rawLatex.loadsBibliography());
    EXPECT_FALSE(verbatim.loadsBibliography());
    // This overload judges just the text it is passed: rawLatex already holds a line that loads a
    // bibliography, yet the last two calls answer false. The command with its opening brace is
    // enough, on whichever line it stands.
    for (const char* lines : {"\\bibliography{a}", "a\n\\bibliography{", "\\addbibresource{"}) {
        EXPECT_TRUE(rawLatex.loadsBibliography(lines, static_cast<long>(std::strlen(lines))))
            << lines;
        EXPECT_FALSE(verbatim.loadsBibliography(lines, static_cast<long>(std::strlen(lines))));
    }
    // Only the given bytes count.
    EXPECT_FALSE(rawLatex.loadsBibliography("\\bibliography{", 13));
    // All 15 bytes are given here, but the brace stands on the next line, and a command split that
    // way does not count.
    EXPECT_FALSE(rawLatex.loadsBibliography("\\bibliography\n{", 15));
}

// The HTML has one more line feed before its closing tag, the LaTeX has none; only the LaTeX
// escapes the percent sign.
TEST(MarginNotes, EveryLineIsFollowedByALineEnd) {
    MarginNote note;
    note.add(new Line(new String("first %d")));
    note.add(new Line(new String("second")));
    EXPECT_EQ("<p class='marginnote'>\nfirst %d\nsecond\n\n</p>\n", html(note));
    EXPECT_EQ("\\marginpar{first \\%d\nsecond\n}\n", tex(note));
}

TEST(Blockquotes, MarkersOpenAndCloseTheQuotation) {
    EXPECT_EQ("<blockquote>\n", html(Blockquote(Blockquote::OPEN)));
    EXPECT_EQ("</blockquote>\n", html(Blockquote(Blockquote::CLOSE)));
    EXPECT_EQ("\\begin{quote}\n", tex(Blockquote(Blockquote::OPEN)));
    EXPECT_EQ("\\end{quote}\n", tex(Blockquote(Blockquote::CLOSE)));
    // A marker that is neither OPEN nor CLOSE is accepted and prints nothing in either format.
    EXPECT_EQ("", html(Blockquote(3)));
    EXPECT_EQ("", tex(Blockquote(0)));
}

// The codes are spelled out as numbers so that renumbering a constant fails here; the event
// strings of the block parser's tests contain the same numbers.
TEST(Blocks, EachKindAnswersItsTypeCode) {
    const Line text = lineOf("x");
    EXPECT_EQ(1, Heading(lineOf(".x"), String("article")).getType());
    EXPECT_EQ(2, text.getType());
    EXPECT_EQ(3, List().getType());
    EXPECT_EQ(4, ListItem(new String("x")).getType());
    EXPECT_EQ(5, OrderedList().getType());
    EXPECT_EQ(6, Paragraph().getType());
    EXPECT_EQ(7, Preformatted(lineOf("~")).getType());
    EXPECT_EQ(8, Reference().getType());
    EXPECT_EQ(9, Title(lineOf("-x")).getType());
    EXPECT_EQ(10, Blockquote(Blockquote::OPEN).getType());
    EXPECT_EQ(11, MarginNote().getType());
}

TEST(BlocksDeathTest, AddingALineToANonContainerAborts) {
    // The statement runs in a child process, which must die with this message on its standard
    // error; the test itself goes on.
    EXPECT_DEATH(Title(lineOf("-x")).add(new Line()),
                 "Adding Line to non-container Block, aborting!");
    EXPECT_DEATH(lineOf("x").add(new Line()), "Adding Line to non-container Block, aborting!");
}

// A line that counts its destruction.
class CountedLine : public Line, public Counted {
public:
    // Containers delete the line through a pointer to its base class, so the count depends on that
    // base having a virtual destructor.
    explicit CountedLine(const char* text) : Line(new String(text)) {}
};

TEST(Blocks, ContainersThatCopyTheTextDeleteTheLineAtOnce) {
    List bullets;
    OrderedList numbers;
    MarginNote note;
    Preformatted verbatim(lineOf("~"));
    Block* const copying[] = {&bullets, &numbers, &note, &verbatim};
    for (Block* container : copying) {
        // The count is shared by all counted objects, so it starts afresh for each container.
        Counted::reset();
        container->add(new CountedLine("1) o x"));
        // Read while the container still exists, so the one deletion must have happened inside
        // add.
        EXPECT_EQ(1, Counted::destroyed()) << "type " << container->getType();
    }
}

TEST(Blocks, AParagraphKeepsItsLinesUntilItIsDeleted) {
    Counted::reset();
    // On the heap, so that the test decides when the paragraph goes and can still read the count
    // afterwards.
    Paragraph* paragraph = new Paragraph();
    EXPECT_TRUE(paragraph->isEmpty());
    paragraph->add(new CountedLine("a"));
    paragraph->add(new CountedLine("b"));
    EXPECT_FALSE(paragraph->isEmpty());
    // Checked before printing: the lines have to be alive, since the paragraph writes its text
    // from them.
    EXPECT_EQ(0, Counted::destroyed());
    EXPECT_EQ("<p class='paragraph'>\na\nb\n</p>\n", html(*paragraph));
    delete paragraph;
    EXPECT_EQ(2, Counted::destroyed());
}

} // namespace
