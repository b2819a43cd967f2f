// Line: the predicates the parser classifies by, and the two inline machines.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <velorin/Line.h>
#include <velorin/Paragraph.h>
#include <velorin/Reference.h>

#include "Rendering.h"

using corvane::base::String;
using velorin::Line;
using velorin::LineRule;
using velorin::Paragraph;
using velorin::Reference;

namespace {

struct PredicateCase {
    const char* text;
    bool whitespace;
    int dots;
    bool listCharacter;
    bool listNumber;
    bool squareBrackets;
    bool tab;
};

const PredicateCase PREDICATE_CASES[] = {
    {"", true, 0, false, false, false, false},
    {"\t", true, 0, false, false, false, true},
    {" \t \r", true, 0, false, false, false, false},
    {"\x7f", true, 0, false, false, false, false},
    {"\xc3\xa9\xc3\xa8", false, 0, false, false, false, false},
    {"\xe6\x97\xa5\xe6\x9c\xac", false, 0, false, false, false, false},
    {"\xc2\xa0\xe3\x80\x80 \xe2\x80\xaf", true, 0, false, false, false, false},
    {"\xc2\x85\xe1\x9a\x80\xe2\x80\x8a\xe2\x80\xa8\xe2\x81\x9f", true, 0, false, false, false,
     false},
    {"\xc2", false, 0, false, false, false, false},
    {"\xa0", false, 0, false, false, false, false},
    {"\xe3\x80", false, 0, false, false, false, false},
    {"\xc0\xa0", false, 0, false, false, false, false},
    {"\xed\xa0\x80", false, 0, false, false, false, false},
    {"  a", false, 0, false, false, false, false},
    {"\tx", false, 0, false, false, false, true},
    {"o", false, 0, true, false, false, false},
    {"o x", false, 0, true, false, false, false},
    {"o\tx", false, 0, true, false, false, false},
    {"o\xc3\xa9", false, 0, false, false, false, false},
    {"o\xc3\xbc x", false, 0, false, false, false, false},
    {"o\xc2\xa0x", false, 0, true, false, false, false},
    {"o\xe3\x80\x80", false, 0, true, false, false, false},
    {"o\xff", false, 0, false, false, false, false},
    {"ox", false, 0, false, false, false, false},
    {"oops", false, 0, false, false, false, false},
    {"oo x", false, 0, false, false, false, false},
    {"O x", false, 0, false, false, false, false},
    {"12) x", false, 0, false, true, false, false},
    {"1)", false, 0, false, true, false, false},
    {"12", false, 0, false, false, false, false},
    {")", false, 0, false, false, false, false},
    {"1 ) x", false, 0, false, false, false, false},
    {"[]x", false, 0, false, false, true, false},
    {"[]", false, 0, false, false, true, false},
    {"[", false, 0, false, false, false, false},
    {"[a] x", false, 0, false, false, false, false},
    {".a", false, 1, false, false, false, false},
    {".,.a", false, 3, false, false, false, false},
    {",a", false, 1, false, false, false, false},
    {"...", false, 3, false, false, false, false},
    {"a.", false, 0, false, false, false, false},
};

TEST(LinePredicates, ClassifyByTheFirstCharacters) {
    for (const PredicateCase& c : PREDICATE_CASES) {
        const Line line = lineOf(c.text);
        SCOPED_TRACE(std::string("line \"") + c.text + "\"");
        EXPECT_EQ(c.whitespace, line.isWhitespace());
        EXPECT_EQ(c.dots, line.startsWithDots());
        EXPECT_EQ(c.listCharacter, line.startsWithListCharacter());
        EXPECT_EQ(c.listNumber, line.startsWithListNumber());
        EXPECT_EQ(c.squareBrackets, line.startsWithSquareBrackets());
        EXPECT_EQ(c.tab, line.startsWithTab());
    }
}

// The parser takes a line that starts with a plain character straight to
// the open block: for every first byte, that must be exactly the lines that
// no block rule's test matches.
TEST(LinePredicates, APlainFirstCharacterMatchesNoBlockRule) {
    const std::string ruleCharacters = velorin::LineRule::STARTS;
    const char* const rests[] = {"", " x", "x", ")", ".", "]x", "\t"};
    for (int byte = 1; byte < 256; ++byte) {
        const char first = static_cast<char>(byte);
        const bool plain =
            byte >= 33 && byte <= 126 && ruleCharacters.find(first) == std::string::npos;
        for (const char* rest : rests) {
            const Line line = lineOf((std::string(1, first) + rest).c_str());
            SCOPED_TRACE("first byte " + std::to_string(byte) + ", then \"" + rest + "\"");
            bool someRuleMatches = line.isWhitespace() || line.startsWithDots() != 0 ||
                                   line.startsWithListCharacter() || line.startsWithListNumber() ||
                                   line.startsWithTab();
            for (char rule : {LineRule::REFERENCE, LineRule::TITLE, LineRule::VERBATIM,
                              LineRule::MARGIN_NOTE, LineRule::COMMENT, LineRule::QUOTATION}) {
                someRuleMatches = someRuleMatches || line.startsWith(rule) != 0;
            }
            EXPECT_EQ(plain, line.startsWithPlainCharacter());
            EXPECT_FALSE(plain && someRuleMatches);
        }
    }
}

TEST(LinePredicates, StartsWithCountsTheLeadingRun) {
    EXPECT_EQ(3, lineOf("---x-").startsWith('-'));
    EXPECT_EQ(0, lineOf("x--").startsWith('-'));
    EXPECT_EQ(0, lineOf("").startsWith('-'));
    EXPECT_EQ(0, lineOf("abc").startsWith('\0'));
}

TEST(LinePredicates, ALongLineHasMoreThanAHundredCharacters) {
    EXPECT_FALSE(lineOf(std::string(100, 'x').c_str()).isLongLine());
    EXPECT_TRUE(lineOf(std::string(101, 'x').c_str()).isLongLine());
}

TEST(LinePredicates, AnEmptyLineHasEmptyText) {
    const Line empty;
    EXPECT_EQ(0, empty.getText()->getLength());
    EXPECT_EQ(velorin::Block::LINE, empty.getType());
}

struct ConversionCase {
    const char* source;
    const char* expected;
};

// Each source is printed as one line: the converted text and a line feed.
void expectConversions(const ConversionCase* first, const ConversionCase* end, bool toHtml) {
    for (const ConversionCase* c = first; c != end; ++c) {
        const Line line = lineOf(c->source);
        EXPECT_EQ(std::string(c->expected) + "\n", toHtml ? html(line) : tex(line))
            << "source \"" << c->source << "\"";
    }
}

const ConversionCase HTML_CASES[] = {
    {"a /b/ c", "a <i>b</i> c"},
    {"a/b/c", "a/b/c"},
    {"(/b/)", "(<i>b</i>)"},
    {"a / b", "a / b"},
    {"x _y_ z", "x <u>y</u> z"},
    {"(_y_)", "(_y_)"},
    {"a *b* c", "a <b>b</b> c"},
    {"x*y*", "x*y*"},
    {"* item", "* item"},
    {"a://b", "a://b"},
    {"/a /b/ c/", "<i>a /b</i> c/"},
    {"don't /x/", "don't <i>x</i>"},
    {"'it /x/' /y/", "'it /x/' <i>y</i>"},
    {"\"it's /x/\"", "\"it's <i>x</i>\""},
    {"\"a\" 'b /c/", "\"a\" 'b /c/"},
    {"see \\ref{a b} now", "see  now"},
    {"a\\b", "ab"},
    {"\\emph{x} y", " y"},
    {"end \\cmd", "end "},
    {"a[1]", "a[1]"},
    {"[ x ]", "[ x ]"},
    {"[nokey]", "[nokey]"},
    {"see [no,such] keys", "see [no,such] keys"},
    {"[a[b]", "[ab]"},
    {"an open [citation", "an open [citation"},
    {"a /b", "a <i>b</i>"},
    {"x <b>&amp; y", "x <b>&amp; y"},
    {"\xc3\xa9/x/", "\xc3\xa9/x/"},
    {"\xc3\xa9*x*", "\xc3\xa9*x*"},
};

TEST(HtmlConversion, InlineMarkup) {
    expectConversions(std::begin(HTML_CASES), std::end(HTML_CASES), true);
}

const ConversionCase TEX_CASES[] = {
    {"50% of $3 & #1 <x>", "50\\% of \\$3 \\& \\#1 \\textless{}x\\textgreater{}"},
    {"a /b/ c", "a \\emph{b} c"},
    {"(/b/)", "(\\emph{b})"},
    {"{/b/}", "{/b/}"},
    {"x _y_ *z*", "x \\underline{y} \\textbf{z}"},
    {"a /b", "a \\emph{b}"},
    {"say \"word\" now", "say ``word'' now"},
    {" 'hi'", " `hi'"},
    {"it's", "it's"},
    {"\"it's\"", "``it's''"},
    {"'a & b|c' d", "`a \\& b\\textbar{}c' d"},
    {"'x {&}'", "`x {\\&}'"},
    {"'a\\b' ", "`a\\textbackslash{}b' "},
    {"'/x/' /y/", "`/x/' \\emph{y}"},
    {"{a|b&c}", "{a|b&c}"},
    {"a|b", "a\\textbar{}b"},
    {"} a&b", "\\} a\\&b"},
    {" \\emph{x}", " \\emph{x}"},
    {"(\\ref{x})", "(\\ref{x})"},
    {"a\\b", "a\\textbackslash{}b"},
    {"a\\ b", "a\\textbackslash{} b"},
    {" \\\\ ", " \\\\ "},
    {"a \\& b", "a & b"},
    {"a\\& b", "a\\textbackslash{}\\& b"},
    {" [smith,jones]", " \\cite{smith,jones}"},
    {" ]k[ ", " \\cite{k} "},
    {"a[1]", "a[1]"},
    {"[ x ]", "[ x ]"},
};

TEST(TexConversion, InlineMarkupAndEscapes) {
    expectConversions(std::begin(TEX_CASES), std::end(TEX_CASES), false);
}

// Plain text is copied in runs, several characters at a time: a markup
// character must act wherever it falls in a long run, at every offset, and
// the run must end exactly at the line's last character.
TEST(InlineConversion, MarkupActsAtEveryOffsetOfALongPlainRun) {
    for (std::size_t offset = 0; offset < 20; ++offset) {
        for (std::size_t tail = 0; tail < 10; ++tail) {
            const std::string before(offset, 'a');
            const std::string after(tail, 'c');
            SCOPED_TRACE("offset " + std::to_string(offset) + ", tail " + std::to_string(tail));
            const Line line = lineOf((before + " *b* %" + after).c_str());
            EXPECT_EQ(before + " <b>b</b> %" + after + "\n", html(line));
            EXPECT_EQ(before + " \\textbf{b} \\%" + after + "\n", tex(line));
        }
    }
}

TEST(InlineConversion, NothingCarriesOverFromOneLineToTheNext) {
    Paragraph paragraph;
    paragraph.add(new Line(new String("a /b *c 'd")));
    paragraph.add(new Line(new String("e/ f* g' /h/")));
    EXPECT_EQ("<p class='paragraph'>\na <i>b <b>c 'd</b></i>\ne/ f* g' <i>h</i>\n</p>\n",
              html(paragraph));
    EXPECT_EQ("\na \\emph{b \\textbf{c `d}}\ne/ f* g' \\emph{h}\n\n", tex(paragraph));
}

// The UTF-8 form of a character.
std::string utf8(unsigned long c) {
    std::string bytes;
    const auto put = [&bytes](unsigned long bits) { bytes += static_cast<char>(bits); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return bytes;
}

enum class Kind { SPACE, SYMBOL, LETTER };

struct ClassCase {
    unsigned long character;
    Kind kind;
};

// The ends of every range of the classes above U+007F and the characters
// just outside them.
const ClassCase CLASS_CASES[] = {
    {0x80, Kind::SPACE},      {0x85, Kind::SPACE},     {0xA0, Kind::SPACE},
    {0xA1, Kind::SYMBOL},     {0xBF, Kind::SYMBOL},    {0xC0, Kind::LETTER},
    {0xD6, Kind::LETTER},     {0xD7, Kind::SYMBOL},    {0xD8, Kind::LETTER},
    {0xF6, Kind::LETTER},     {0xF7, Kind::SYMBOL},    {0xF8, Kind::LETTER},
    {0x167F, Kind::LETTER},   {0x1680, Kind::SPACE},   {0x1681, Kind::LETTER},
    {0x1FFF, Kind::LETTER},   {0x2000, Kind::SPACE},   {0x200A, Kind::SPACE},
    {0x200B, Kind::LETTER},   {0x200F, Kind::LETTER},  {0x2010, Kind::SYMBOL},
    {0x2027, Kind::SYMBOL},   {0x2028, Kind::SPACE},   {0x2029, Kind::SPACE},
    {0x202A, Kind::LETTER},   {0x202E, Kind::LETTER},  {0x202F, Kind::SPACE},
    {0x2030, Kind::SYMBOL},   {0x205E, Kind::SYMBOL},  {0x205F, Kind::SPACE},
    {0x2060, Kind::LETTER},   {0x2FFF, Kind::LETTER},  {0x3000, Kind::SPACE},
    {0x3001, Kind::SYMBOL},   {0x303F, Kind::SYMBOL},  {0x3040, Kind::LETTER},
    {0xFF00, Kind::LETTER},   {0xFF01, Kind::SYMBOL},  {0xFF0F, Kind::SYMBOL},
    {0xFF10, Kind::LETTER},   {0xFF19, Kind::LETTER},  {0xFF1A, Kind::SYMBOL},
    {0xFF20, Kind::SYMBOL},   {0xFF21, Kind::LETTER},  {0xFF3A, Kind::LETTER},
    {0xFF3B, Kind::SYMBOL},   {0xFF40, Kind::SYMBOL},  {0xFF41, Kind::LETTER},
    {0xFF5A, Kind::LETTER},   {0xFF5B, Kind::SYMBOL},  {0xFF65, Kind::SYMBOL},
    {0xFF66, Kind::LETTER},   {0x10000, Kind::LETTER}, {0x1F600, Kind::LETTER},
    {0x10FFFF, Kind::LETTER},
};

// Each class shows in what the line test and the machines make of it, as
// prev (its last byte) and as next (its first byte): a line of spaces is
// blank; a slash opens after a space or a symbol, a star only after a space;
// a slash before a space does not open; an apostrophe after a letter quotes
// nothing.
TEST(CharacterClasses, EveryByteOfACharacterAnswersTheClassOfTheCharacter) {
    for (const ClassCase& c : CLASS_CASES) {
        const std::string x = utf8(c.character);
        SCOPED_TRACE("U+" + std::to_string(c.character));
        const bool space = c.kind == Kind::SPACE;
        const bool letter = c.kind == Kind::LETTER;
        EXPECT_EQ(space, lineOf((x + " " + x).c_str()).isWhitespace());
        EXPECT_EQ(x + (letter ? "/y/" : "<i>y</i>") + "\n", html(lineOf((x + "/y/").c_str())));
        EXPECT_EQ(x + (space ? "\\textbf{y}" : "*y*") + "\n", tex(lineOf((x + "*y*").c_str())));
        EXPECT_EQ((space ? "a /" + x + "b/" : "a <i>" + x + "b</i>") + "\n",
                  html(lineOf(("a /" + x + "b/").c_str())));
        EXPECT_EQ(x + (letter ? "'s <i>y</i>" : "'s /y/") + "\n",
                  html(lineOf((x + "'s /y/").c_str())));
    }
}

// Bytes outside a well-formed sequence are letters, whatever they follow or
// precede; the sequence a stray byte follows keeps its own class.
TEST(CharacterClasses, ABrokenSequenceIsALetter) {
    const char* const broken[] = {
        "\x80",
        "\xbf",
        "\xc2",
        "\xc0\x80",
        "\xc1\xbf",
        "\xe0\x80\x80",
        "\xe0\x9f\xbf",
        "\xed\xa0\x80",
        "\xe3\x80",
        "\xf0\x8f\xbf\xbf",
        "\xf4\x90\x80\x80",
        "\xf5\x80\x80\x80",
        "\xff",
        "\xfe",
    };
    for (const char* bytes : broken) {
        const std::string x(bytes);
        SCOPED_TRACE("bytes of length " + std::to_string(x.size()));
        EXPECT_FALSE(lineOf(x.c_str()).isWhitespace());
        EXPECT_EQ(x + "/y/\n", html(lineOf((x + "/y/").c_str())));
        EXPECT_FALSE(lineOf(("o" + x).c_str()).startsWithListCharacter());
    }
    EXPECT_FALSE(lineOf("\xc2\xa0\x80").isWhitespace());
    EXPECT_FALSE(lineOf("\xe3\x80\x80\xa0").isWhitespace());
    EXPECT_EQ("\xc2\xa0\x80 <i>y</i>\n", html(lineOf("\xc2\xa0\x80 /y/")));
    EXPECT_EQ("\xc2\xa0<i>y</i>\x80/z/\n", html(lineOf("\xc2\xa0/y/\x80/z/")));
}

const ConversionCase UTF8_HTML_CASES[] = {
    {"*\xc3\x9c"
     "ber* /Gr\xc3\xb6\xc3\x9f"
     "e/",
     "<b>\xc3\x9c"
     "ber</b> <i>Gr\xc3\xb6\xc3\x9f"
     "e</i>"},
    {"\xc2\xab\xc2\xa0*mot*\xc2\xa0\xc2\xbb", "\xc2\xab\xc2\xa0<b>mot</b>\xc2\xa0\xc2\xbb"},
    {"\xe6\x97\xa5\xe6\x9c\xac*\xe8\xaa\x9e*", "\xe6\x97\xa5\xe6\x9c\xac*\xe8\xaa\x9e*"},
    {"\xe3\x80\x8c/\xe8\xaa\x9e/\xe3\x80\x8d", "\xe3\x80\x8c<i>\xe8\xaa\x9e</i>\xe3\x80\x8d"},
    {"f\xc3\xbcr's /x/", "f\xc3\xbcr's <i>x</i>"},
    {"\xc3\xbc*x*", "\xc3\xbc*x*"},
    {"\xe2\x80\x94[k", "\xe2\x80\x94[k"},
    {"\xc2\xa0[k", "\xc2\xa0[k"},
};

TEST(HtmlConversion, CharactersAbove127) {
    expectConversions(std::begin(UTF8_HTML_CASES), std::end(UTF8_HTML_CASES), true);
}

// A writer that, in the middle of its first write, prints another line
// through the same converter, as a writer that logs or mirrors might.
class ReentrantWriter : public corvane::io::PrintWriter {
public:
    ReentrantWriter(corvane::io::OutputStream& stream, const Line& inner)
        : PrintWriter(stream), inner(inner) {}

    void write(const char* text, long offset, long length) const override {
        if (innerOutput.empty()) {
            innerOutput = html(inner);
        }
        PrintWriter::write(text, offset, length);
    }

    const Line& inner;
    mutable std::string innerOutput;
};

TEST(InlineConversion, APrintInsideAPrintKeepsBothLines) {
    const Line outer = lineOf("outer *text* of some length");
    const Line inner = lineOf("inner /x/");
    MemoryEndPoint sink;
    corvane::io::OutputStream stream(sink);
    std::string innerOutput;
    {
        ReentrantWriter writer(stream, inner);
        outer.print(writer, velorin::HtmlText());
        innerOutput = writer.innerOutput;
    }
    EXPECT_EQ("outer <b>text</b> of some length\n", sink.written());
    EXPECT_EQ("inner <i>x</i>\n", innerOutput);
}

// Citations resolve through the references alive at printing time.
class Citations : public ::testing::Test {
protected:
    Reference* referenceOf(const char* entry) {
        Reference* reference = new Reference();
        reference->append(lineOf(entry));
        references.emplace_back(reference);
        return reference;
    }
    std::vector<std::unique_ptr<Reference>> references;
};

TEST_F(Citations, AKnownKeyBecomesALinkWithTheOrdinal) {
    const Reference* smith = referenceOf("[smith] Smith, J.\tA book");
    const Reference* jones = referenceOf("[jones] Jones");
    const std::string smithLink =
        "<a href='#smith' title=' Smith, J.A book'>" + std::to_string(smith->getOrdinal()) + "</a>";
    const std::string jonesLink =
        "<a href='#jones' title=' Jones'>" + std::to_string(jones->getOrdinal()) + "</a>";

    EXPECT_EQ("see [" + smithLink + "," + jonesLink + "] now\n",
              html(lineOf("see [smith,jones] now")));
    EXPECT_EQ("[" + smithLink + "," + "unknown]\n", html(lineOf("[smith,unknown]")));
    EXPECT_EQ("[" + smithLink + "]\n", html(lineOf("[sm[ith]")));
    EXPECT_EQ(" \\cite{smith,jones}\n", tex(lineOf(" [smith,jones]")));
}

TEST_F(Citations, ApostrophesInTheTitleCannotEndTheAttribute) {
    const Reference* obrien = referenceOf("[obrien] O'Brien's 'notes'");
    EXPECT_EQ("[<a href='#obrien' title=' O&#39;Brien&#39;s &#39;notes&#39;'>" +
                  std::to_string(obrien->getOrdinal()) + "</a>]\n",
              html(lineOf("[obrien]")));
}

TEST_F(Citations, MarkupInsideACitationStaysInTheOutput) {
    const Reference* key = referenceOf("[key] text");
    const std::string link =
        "<a href='#key' title=' text'>" + std::to_string(key->getOrdinal()) + "</a>";
    EXPECT_EQ("[*" + link + "]\n", html(lineOf("[*key]")));
    EXPECT_EQ("[/" + link + "]\n", html(lineOf("[key/]")));
}

// A reference's link is kept between citations; text added to the entry
// after a citation must still reach the next one.
TEST_F(Citations, ALinkFollowsTextAddedAfterACitation) {
    Reference* growing = referenceOf("[grow] first");
    const std::string number = std::to_string(growing->getOrdinal());
    EXPECT_EQ("[<a href='#grow' title=' first'>" + number + "</a>]\n", html(lineOf("[grow]")));
    growing->appendLine(lineOf("second"));
    EXPECT_EQ("[<a href='#grow' title=' first second'>" + number + "</a>]\n",
              html(lineOf("[grow]")));
}

} // namespace
