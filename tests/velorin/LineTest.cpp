// Line: the predicates the parser classifies by, and the two inline machines.
#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <velorin/Line.h>
#include <velorin/Paragraph.h>
#include <velorin/Reference.h>

#include "EmphasisPlan.h"
#include "Rendering.h"

using corvane::base::String;
using velorin::Line;
using velorin::LineRule;
using velorin::Paragraph;
using velorin::Reference;

namespace {

// A line's text with the answers its predicates must give. The dots field is a count and not a
// flag, and commas count as dots too: ".,.a" starts with 3. The text is a C string, so no case
// here can hold a zero byte.
struct PredicateCase {
    const char* text;
    bool whitespace;
    int dots;
    bool listCharacter;
    bool listNumber;
    bool squareBrackets;
    bool tab;
};

// The rows pair near misses. "o" is a list character at the end of the line or before whitespace,
// which includes U+00A0 and U+3000, but not before a letter, as in "ox", or before a broken byte.
// "12)" is a list number while "12" and ")" are not. A truncated or overlong form of a space, such
// as a lone 0xC2 or the pair C0 A0, is not whitespace.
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
    // The set is taken from the parser's own constant, so a block rule whose starting character is
    // missing there fails below: its character would count as plain while one of the predicates
    // still matches.
    const std::string ruleCharacters = velorin::LineRule::STARTS;
    // What follows the first character decides several rules: " x" turns "o" into a list item, ")"
    // turns a digit into a list number, and the empty rest leaves the character alone on its line.
    const char* const rests[] = {"", " x", "x", ")", ".", "]x", "\t"};
    // Zero is left out because the line is built from a C string, which a zero byte would end.
    // From 128 on, the byte stands alone or before an ASCII character, so it is no complete UTF-8
    // character and must not count as plain.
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
            // The implication runs one way. A plain line must match no rule, but a line that is
            // not plain may match none either: "ox" starts with a rule character and is still
            // ordinary text. Such a line merely has to go through the full tests.
            EXPECT_FALSE(plain && someRuleMatches);
        }
    }
}

// The result is the length of the run at the very start, so a later "-" does not add to it:
// "---x-" gives 3. An empty line gives 0, and so does asking for the zero character.
TEST(LinePredicates, StartsWithCountsTheLeadingRun) {
    EXPECT_EQ(3, lineOf("---x-").startsWith('-'));
    EXPECT_EQ(0, lineOf("x--").startsWith('-'));
    EXPECT_EQ(0, lineOf("").startsWith('-'));
    EXPECT_EQ(0, lineOf("abc").startsWith('\0'));
}

// The limit itself is still short: 100 characters are not a long line, 101 are.
TEST(LinePredicates, ALongLineHasMoreThanAHundredCharacters) {
    EXPECT_FALSE(lineOf(std::string(100, 'x').c_str()).isLongLine());
    EXPECT_TRUE(lineOf(std::string(101, 'x').c_str()).isLongLine());
}

// A line built without text still answers a text object of length 0, so callers may ask for its
// length without testing for null first.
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

// Emphasis that finds no partner stays as typed. In "*a /b* c/" the second star meets an open
// slash above its own opener and cannot close, so the first star ends up ordinary and the slashes
// pair. Emphasis of one kind does not nest, so "/a /b/ c/" closes at the slash after b. Single
// quotes suspend the markup between them and double quotes do not, while an apostrophe after a
// letter quotes nothing. A command goes with its braced argument, which leaves two blanks in "see
// now".
const ConversionCase HTML_CASES[] = {
    {"a /b/ c", "a <i>b</i> c"},
    {"a/b/c", "a/b/c"},
    {"(/b/)", "(<i>b</i>)"},
    {"a / b", "a / b"},
    {"x _y_ z", "x <u>y</u> z"},
    {"(_y_)", "(<u>y</u>)"},
    {"/usr/local/bin", "/usr/local/bin"},
    {"2*3*4", "2*3*4"},
    {"*a /b* c/", "*a <i>b* c</i>"},
    {"a *b /c d/ e", "a *b <i>c d</i> e"},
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
    {"[a[b]", "[a[b]"},
    {"an open [citation", "an open [citation"},
    {"a /b", "a /b"},
    {"x <b>&amp; y", "x <b>&amp; y"},
    {"\xc3\xa9/x/", "\xc3\xa9/x/"},
    {"\xc3\xa9*x*", "\xc3\xa9*x*"},
};

TEST(HtmlConversion, InlineMarkup) {
    expectConversions(std::begin(HTML_CASES), std::end(HTML_CASES), true);
}

// Braces change the rules here. Between them "&" and "|" stay as they are, and a marker right
// after "{" does not open, yet one right before "}" may close: "*a {b*}" gives "\\textbf{a {b}}".
// A closing brace without an opening one is escaped. A backslash after a letter is text and
// becomes \\textbackslash{}, while before a name after a blank or a symbol it starts a command
// that passes through.
const ConversionCase TEX_CASES[] = {
    {"50% of $3 & #1 <x>", "50\\% of \\$3 \\& \\#1 \\textless{}x\\textgreater{}"},
    {"a /b/ c", "a \\emph{b} c"},
    {"(/b/)", "(\\emph{b})"},
    {"{/b/}", "{/b/}"},
    {"x _y_ *z*", "x \\underline{y} \\textbf{z}"},
    {"a /b", "a /b"},
    {"(*b*) {*c*}", "(\\textbf{b}) {*c*}"},
    {"*a {b*}", "\\textbf{a {b}}"},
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
    {" [smith,jones]", " [smith,jones]"},
    {" [a_b] ]k[ ", " [a\\_b] ]k[ "},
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
    // Twenty offsets shift the first marker across any group of characters that a copying loop
    // might take at once, and ten tails do the same for the end of the line. The percent sign is
    // ordinary in HTML and escaped in LaTeX, so it also shows that each format stops at its own
    // special characters.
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
    // The first line leaves a slash, a star and an apostrophe open, and the second starts with the
    // characters that would close them. If any state survived the line end, "e/" or "f*" would
    // close an emphasis, or the open quote would keep /h/ from being converted.
    Paragraph paragraph;
    paragraph.add(new Line(new String("a /b *c 'd")));
    paragraph.add(new Line(new String("e/ f* g' /h/")));
    EXPECT_EQ("<p class='paragraph'>\na /b *c 'd\ne/ f* g' <i>h</i>\n</p>\n", html(paragraph));
    EXPECT_EQ("\na /b *c `d\ne/ f* g' \\emph{h}\n\n", tex(paragraph));
}

// The UTF-8 form of a character.
std::string utf8(unsigned long c) {
    std::string bytes;
    // The cast keeps the low eight bits, so each call adds one byte. U+2028 takes the three-byte
    // branch: 0xE0 | 2 is E2, the middle six bits are 0 and give 80, and the low six bits, 0x28,
    // give A8. Surrogates and values past U+10FFFF are not rejected, so the caller must pass real
    // characters.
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

// LETTER is also the class of whatever is neither a space nor a symbol, so U+200B and U+10FFFF are
// letters although they are not alphabetic. For the inline rules it means that a marker right
// after such a character does not open.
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
// blank; a marker opens after a space or a symbol; a slash before a space
// does not open; an apostrophe after a letter quotes nothing.
TEST(CharacterClasses, EveryByteOfACharacterAnswersTheClassOfTheCharacter) {
    for (const ClassCase& c : CLASS_CASES) {
        const std::string x = utf8(c.character);
        SCOPED_TRACE("U+" + std::to_string(c.character));
        const bool space = c.kind == Kind::SPACE;
        const bool letter = c.kind == Kind::LETTER;
        // Two copies around a blank put the character both at the start of a line and after
        // another space, so one copy that is not recognised is enough to make the line not blank.
        EXPECT_EQ(space, lineOf((x + " " + x).c_str()).isWhitespace());
        // The marker sees the character through its last byte. U+00D6 and U+00D7 are C3 96 and C3
        // 97, the same lead byte, yet the first is a letter and leaves "/y/" alone while the
        // second is a symbol and lets it open.
        EXPECT_EQ(x + (letter ? "/y/" : "<i>y</i>") + "\n", html(lineOf((x + "/y/").c_str())));
        EXPECT_EQ(x + (letter ? "*y*" : "\\textbf{y}") + "\n", tex(lineOf((x + "*y*").c_str())));
        // Here the slash sees the first byte of the character as what follows it. This separates
        // spaces from the rest only, since a marker opens before a symbol as well as before a
        // letter.
        EXPECT_EQ((space ? "a /" + x + "b/" : "a <i>" + x + "b</i>") + "\n",
                  html(lineOf(("a /" + x + "b/").c_str())));
        // After a space or a symbol the apostrophe opens a quotation that this line does not
        // close, so the slashes stay as typed. After a letter it is a plain apostrophe and the
        // emphasis is converted.
        EXPECT_EQ(x + (letter ? "'s <i>y</i>" : "'s /y/") + "\n",
                  html(lineOf((x + "'s /y/").c_str())));
    }
}

// Bytes outside a well-formed sequence are letters, whatever they follow or
// precede; the sequence a stray byte follows keeps its own class.
TEST(CharacterClasses, ABrokenSequenceIsALetter) {
    // The rows cover the ways a sequence can be malformed: continuation bytes without a lead,
    // leads cut short, overlong forms such as E0 9F BF, the surrogate ED A0 80, values past
    // U+10FFFF such as F4 90 80 80, and the bytes FE and FF, which UTF-8 does not use.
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
    // A complete space followed by a stray continuation byte is a space and then a letter, so the
    // line is not blank. A classifier that skipped surplus continuation bytes along with the
    // character before them would call both of these lines blank.
    EXPECT_FALSE(lineOf("\xc2\xa0\x80").isWhitespace());
    EXPECT_FALSE(lineOf("\xe3\x80\x80\xa0").isWhitespace());
    EXPECT_EQ("\xc2\xa0\x80 <i>y</i>\n", html(lineOf("\xc2\xa0\x80 /y/")));
    // Both halves of the rule in one line: the slash after the well-formed U+00A0 opens, and the
    // slash after the stray 0x80 does not.
    EXPECT_EQ("\xc2\xa0<i>y</i> \x80/z/\n", html(lineOf("\xc2\xa0/y/ \x80/z/")));
}

// Some literals are split after an escape because a hex escape takes in as many hex digits as
// follow: written in one piece, the "be" of "ber" would become part of \\x9c. The quotation marks
// and corner brackets let emphasis open next to them as symbols do, while the ideographs and the
// letters with umlauts do not.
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
    // The writer keeps a reference to the inner line, not a copy, so that line has to outlive it.
    ReentrantWriter(corvane::io::OutputStream& stream, const Line& inner)
        : PrintWriter(stream), inner(inner) {}

    void write(const char* text, long offset, long length) const override {
        // The empty output marks the first write. The inner line converts to text that is not
        // empty, so later writes skip the nested print. It has to happen before this write passes
        // its text on: a buffer shared between prints would then be overwritten while the outer
        // text still lies in it.
        if (innerOutput.empty()) {
            innerOutput = html(inner);
        }
        PrintWriter::write(text, offset, length);
    }

    const Line& inner;
    // Mutable because write is const in the base class and the result of the nested print has to
    // be kept from there.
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
        // Taken out before the block ends, since the writer and its member are gone by the time
        // the expectations run.
        innerOutput = writer.innerOutput;
    }
    EXPECT_EQ("outer <b>text</b> of some length\n", sink.written());
    EXPECT_EQ("inner <i>x</i>\n", innerOutput);
}

// Notes of the brackets that cite no entry, as "key@offset " each.
class NoteList : public velorin::CitationNotes {
public:
    // The offset is that of the bracket and not of the key, so two unknown keys of one group are
    // noted with the same number. The second argument is ignored.
    void noEntry(const char* key, const char*, long bracketOffset) override {
        text += std::string(key) + "@" + std::to_string(bracketOffset) + " ";
    }
    std::string text;
};

// Citations resolve through the references alive at printing time.
class Citations : public ::testing::Test {
protected:
    // The returned pointer is a view for reading or extending the entry. The fixture's vector owns
    // the reference and deletes it after the test, so callers must not delete it.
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
    // The ordinal is asked of the reference and not written out, so the expectation holds whatever
    // number the entry was given. The title keeps the blank after the key's bracket and loses the
    // tab: "J.\\tA" becomes "J.A".
    const std::string smithLink =
        "<a href='#smith' title=' Smith, J.A book'>" + std::to_string(smith->getOrdinal()) + "</a>";
    const std::string jonesLink =
        "<a href='#jones' title=' Jones'>" + std::to_string(jones->getOrdinal()) + "</a>";

    EXPECT_EQ("see [" + smithLink + "," + jonesLink + "] now\n",
              html(lineOf("see [smith,jones] now")));
    // Blanks around a key are trimmed, and a key named twice is linked twice. The next lines show
    // the LaTeX side, where the trimmed keys are joined by bare commas and a group may also be
    // written with its brackets turned round.
    EXPECT_EQ("[" + smithLink + "," + jonesLink + "," + smithLink + "]\n",
              html(lineOf("[smith, \tjones ,smith]")));
    EXPECT_EQ(" \\cite{smith,jones}\n", tex(lineOf(" [smith , jones]")));
    EXPECT_EQ(" \\cite{jones}\n", tex(lineOf(" ]jones[")));
}

// A group cites only when every key names an entry; else its bracket is an
// ordinary character and the text after it is converted as usual.
TEST_F(Citations, AGroupWithAKeyThatNamesNoEntryIsText) {
    referenceOf("[smith] Smith");
    // Each text fails for its own reason: a key without an entry, an empty key before or after a
    // comma, a blank inside a key, or no closing bracket. "[smith ]" belongs to the last kind,
    // because a bracket after a blank does not close a group.
    for (const char* text : {"[smith,unknown]", "[sm[ith]", "[smith,]", "[,smith]", "[smith ]",
                             "[smith jones]", "[smith", "[]"}) {
        EXPECT_EQ(std::string(text) + "\n", html(lineOf(text)));
        EXPECT_EQ(std::string(text) + "\n", tex(lineOf(text)));
    }
    EXPECT_EQ("[sm <i>it</i>]\n", html(lineOf("[sm /it/]")));
    EXPECT_EQ("[sm\\_it]\n", tex(lineOf("[sm_it]")));
}

TEST_F(Citations, ApostrophesInTheTitleCannotEndTheAttribute) {
    const Reference* obrien = referenceOf("[obrien] O'Brien's 'notes'");
    EXPECT_EQ("[<a href='#obrien' title=' O&#39;Brien&#39;s &#39;notes&#39;'>" +
                  std::to_string(obrien->getOrdinal()) + "</a>]\n",
              html(lineOf("[obrien]")));
}

// The characters of a citation are its keys: they open and close nothing,
// and after it the closing bracket is the previous character.
TEST_F(Citations, TheCharactersOfACitationAreItsKeys) {
    // The key holds two markers and both quotation characters. In the link the apostrophe has to
    // be encoded, because the attributes are delimited by apostrophes, while the double quote can
    // stay as it is.
    const Reference* key = referenceOf("[*a_b'\"] text");
    const std::string link =
        "<a href='#*a_b&#39;\"' title=' text'>" + std::to_string(key->getOrdinal()) + "</a>";
    // The slash opened before the citation is closed after it, so the star, the underscore and the
    // quotes of the key were not met as markup. Had its apostrophe opened a quotation, the closing
    // slash would have stayed plain.
    EXPECT_EQ("<i>x [" + link + "] y</i> 'z\n", html(lineOf("/x [*a_b'\"] y/ 'z")));
    EXPECT_EQ("[" + link + "]<b>z</b>\n", html(lineOf("[*a_b'\"]*z*")));
    EXPECT_EQ("\\cite{*a_b'\"}\\textbf{z}\n", tex(lineOf("[*a_b'\"]*z*")));
}

// With a raw LaTeX block that loads a bibliography, LaTeX cites any group
// whose keys can be keys, and tells no note; HTML still cites entries only.
TEST_F(Citations, ABibliographyOfItsOwnLetsLatexCiteAnyKey) {
    referenceOf("[smith] Smith");
    // The flag is static and outlives the fixture. It has to be set back at the end, or LaTeX
    // tests run later in this process would cite keys without entries.
    velorin::Reference::externalBibliography = true;
    NoteList notes;
    const Line line = lineOf("[smith, other] [a b] [x/y]");
    EXPECT_EQ("\\cite{smith,other} [a b] \\cite{x/y}\n",
              rendered([&](corvane::io::PrintWriter& w) { line.printTex(w, &notes); }));
    EXPECT_EQ("", notes.text);
    EXPECT_EQ("[smith, other] [a b] [x/y]\n",
              rendered([&](corvane::io::PrintWriter& w) { line.print(w, {}, &notes); }));
    // The first bracket stands at 0 and the third at 21: 14 characters, a blank, the 5 of "[a b]"
    // and another blank come before it. The key smith has an entry and is not noted, and "a b" is
    // not noted because a key cannot hold a blank.
    EXPECT_EQ("other@0 x/y@21 ", notes.text);
    velorin::Reference::externalBibliography = false;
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

// What converting again until no emphasis stays open does, literally: each
// round meets the events with the markers made ordinary so far, and the
// opener of the earliest emphasis still open at the end becomes ordinary.
std::vector<velorin::emphasis::Action> convertedAgain(const std::vector<unsigned char>& events) {
    using namespace velorin::emphasis;
    // Positions of events made ordinary so far. Each further round adds one that was still able to
    // open, so the loop ends after at most one round more than there are events.
    std::set<std::size_t> ordinary;
    for (;;) {
        std::vector<Action> actions;
        std::vector<std::pair<int, std::size_t>> open;
        for (std::size_t k = 0; k < events.size(); ++k) {
            const int kind = kindOf(events[k]);
            const auto stacked = std::find_if(
                open.begin(), open.end(),
                [kind](const std::pair<int, std::size_t>& e) { return e.first == kind; });
            Action action = PLAIN;
            if (ordinary.count(k) != 0) {
                action = PLAIN;
            } else if (stacked != open.end()) {
                // A marker whose kind is already open closes it only from the top of the stack.
                // Otherwise it is plain, even if it could open, which is why one kind is never on
                // the stack twice.
                if (stacked + 1 == open.end() && mayClose(events[k])) {
                    open.pop_back();
                    action = CLOSE;
                }
            } else if (mayOpen(events[k])) {
                open.emplace_back(kind, k);
                action = OPEN;
            }
            actions.push_back(action);
        }
        if (open.empty()) {
            return actions;
        }
        // Only the earliest opener is given up, since later ones may find a partner once it is
        // gone. With a slash and a star that open and then a slash that only closes, the last
        // slash is plain because the star lies above its opener. Round two gives up the first
        // slash, round three the star, and all three end plain.
        ordinary.insert(open.front().second);
    }
}

std::string actionsOf(const std::vector<unsigned char>& events,
                      const std::vector<velorin::emphasis::Action>& actions) {
    std::string text;
    for (std::size_t k = 0; k < events.size(); ++k) {
        // The string is indexed by the kind, so its order must be that of the kinds 0, 1 and 2. An
        // event that may open and close, and does open, reads "/oc=open ", which lets a failure
        // show the whole run with its decisions.
        text += "/_*"[velorin::emphasis::kindOf(events[k])];
        text += velorin::emphasis::mayOpen(events[k]) ? "o" : "";
        text += velorin::emphasis::mayClose(events[k]) ? "c" : "";
        text += actions[k] == velorin::emphasis::OPEN    ? "=open "
                : actions[k] == velorin::emphasis::CLOSE ? "=close "
                                                         : "=plain ";
    }
    return text;
}

// The plan against the literal rounds, on random runs of events of every
// kind, long enough to stack all three kinds in every order.
TEST(EmphasisPlan, DecidesWhatConvertingAgainUntilNoneStaysOpenDecides) {
    // A fixed seed makes a failing round come back when the same build runs again.
    std::mt19937 random(20270101);
    for (int round = 0; round < 20000; ++round) {
        const std::size_t count = random() % 40;
        std::vector<unsigned char> events;
        for (std::size_t k = 0; k < count; ++k) {
            // Either permission is granted about two times in three and independently, so events
            // that may both open and close, and events that may do neither, turn up often in a run
            // of up to 39.
            events.push_back(velorin::emphasis::eventOf(static_cast<int>(random() % 3),
                                                        random() % 3 != 0, random() % 3 != 0));
        }
        // The plan replaces the events by their actions in place, byte for byte. The copy keeps
        // the events for the literal rounds and for the failure text. A run may be empty, and the
        // plan must accept a length of 0.
        std::vector<unsigned char> planned = events;
        velorin::emphasis::plan(planned.data(), static_cast<long>(planned.size()));
        const std::vector<velorin::emphasis::Action> expected = convertedAgain(events);
        std::vector<velorin::emphasis::Action> actual;
        for (unsigned char action : planned) {
            actual.push_back(static_cast<velorin::emphasis::Action>(action));
        }
        ASSERT_EQ(actionsOf(events, expected), actionsOf(events, actual));
    }
}

// A straightforward converter of lines made of markers, brackets, commas,
// blanks, a few letters and punctuation, by the rules as they are written:
// a bracket's group is looked for afresh at every bracket, and the line is
// converted again from the start whenever an emphasis stays open, its
// earliest opener made an ordinary character.
class LiteralConverter {
public:
    // The entries are given as a list of names, so whether a key is known is decided here without
    // asking the code under test. HTML must not be combined with anyKey, because a link can be
    // made only for a key that has an entry.
    LiteralConverter(bool latex, bool anyKey, const std::vector<std::string>& entries)
        : latex(latex), anyKey(anyKey), entries(entries) {}

    std::string convert(const std::string& line, std::string& notes) const {
        std::set<std::size_t> ordinary;
        for (;;) {
            // A round that is thrown away has already noted its unknown keys. Without clearing
            // them, each repetition would report the same brackets again.
            notes.clear();
            std::string output;
            std::vector<std::pair<int, std::size_t>> open;
            int braces = 0;
            for (std::size_t at = 0; at < line.size(); ++at) {
                const char c = line[at];
                // Beyond both ends of the line stands a blank, so a marker may open at the very
                // start and close at the very end. After a citation the position is its closing
                // bracket, which is then the previous character of what follows.
                const char prev = at == 0 ? ' ' : line[at - 1];
                const char next = at + 1 == line.size() ? ' ' : line[at + 1];
                const int kind = c == '/' ? 0 : c == '_' ? 1 : c == '*' ? 2 : -1;
                if ((c == '[' || (latex && c == ']')) && white(prev) && !white(next)) {
                    const std::size_t close = citation(line, at, notes);
                    if (close != std::string::npos) {
                        output += cited(line.substr(at + 1, close - at - 1));
                        at = close;
                        continue;
                    }
                    // A bracket that cites nothing is put out alone, and the loop goes on with the
                    // character after it, so markers inside the brackets still act.
                    output += c;
                } else if (kind >= 0 && !(kind == 0 && (prev == '/' || next == '/'))) {
                    const bool mayOpen = (white(prev) || opensAfter(prev)) && !white(next);
                    const bool mayClose = !white(prev) && (white(next) || closesBefore(next));
                    const auto stacked = std::find_if(
                        open.begin(), open.end(),
                        [kind](const std::pair<int, std::size_t>& e) { return e.first == kind; });
                    if (ordinary.count(at) != 0) {
                        output += plain(c, braces);
                    } else if (stacked != open.end()) {
                        if (stacked + 1 == open.end() && mayClose) {
                            open.pop_back();
                            output += latex       ? "}"
                                      : kind == 0 ? "</i>"
                                      : kind == 1 ? "</u>"
                                                  : "</b>";
                        } else {
                            output += plain(c, braces);
                        }
                    } else if (mayOpen) {
                        open.emplace_back(kind, at);
                        output += latex ? (kind == 0   ? "\\emph{"
                                           : kind == 1 ? "\\underline{"
                                                       : "\\textbf{")
                                        : (kind == 0   ? "<i>"
                                           : kind == 1 ? "<u>"
                                                       : "<b>");
                    } else {
                        output += plain(c, braces);
                    }
                } else if (latex && c == '{') {
                    ++braces;
                    output += c;
                } else if (latex && c == '}') {
                    // Without an open brace the closing one is escaped and the depth stays at 0,
                    // so one stray brace does not upset the count for the braces after it.
                    output += braces == 0 ? "\\}" : "}";
                    braces -= braces == 0 ? 0 : 1;
                } else {
                    output += c;
                }
            }
            if (open.empty()) {
                return output + "\n";
            }
            // The offsets in the line stay valid from round to round, because the line itself is
            // not changed and the output is built anew.
            ordinary.insert(open.front().second);
        }
    }

private:
    // Blanks end keys; a line feed (of a list item) is whitespace too.
    static bool blank(char c) { return c == ' ' || c == '\t'; }
    static bool white(char c) { return blank(c) || c == '\n'; }
    bool opensAfter(char c) const {
        // For LaTeX neither brace lets a marker open after it, but below only "{" keeps one from
        // closing. So "{/b/}" stays as typed, while a star before "}" may close.
        return !white(c) && !isLetter(c) && (!latex || (c != '{' && c != '}'));
    }
    bool closesBefore(char c) const { return !white(c) && !isLetter(c) && (!latex || c != '{'); }
    // Good enough for the characters these tests draw from. A digit would count as a symbol here
    // and turn "2*3*4" into bold, which the real converter leaves alone, so digits, capitals and
    // bytes above 127 must stay out of the alphabets.
    static bool isLetter(char c) { return c >= 'a' && c <= 'z'; }
    std::string plain(char c, int braces) const {
        // An underscore between braces is left bare, as it may belong to the argument of a
        // command.
        return latex && c == '_' && braces == 0 ? "\\_" : std::string(1, c);
    }

    static std::vector<std::string> keysOf(const std::string& group) {
        std::vector<std::string> keys;
        std::string key;
        // The loop runs one step past the end so that the last key is stored too. "a, b" gives "a"
        // and "b", "a," gives "a" and an empty key, and an empty group gives one empty key. Blanks
        // inside a key stay, and the caller rejects such a key.
        for (std::size_t k = 0; k <= group.size(); ++k) {
            if (k == group.size() || group[k] == ',') {
                const std::size_t first = key.find_first_not_of(" \t");
                const std::size_t last = key.find_last_not_of(" \t");
                keys.push_back(first == std::string::npos ? ""
                                                          : key.substr(first, last - first + 1));
                key.clear();
            } else {
                key += group[k];
            }
        }
        return keys;
    }

    // Where the group of the bracket at open closes when it is a citation.
    std::size_t citation(const std::string& line, std::size_t open, std::string& notes) const {
        // The first character looked at has the opening bracket before it, which is not white, so
        // "[]" closes at once with one empty key. A closer after a blank is passed over and the
        // search goes on to the next one, up to a line feed or the end.
        std::size_t close = open + 1;
        while (
            close < line.size() && line[close] != '\n' &&
            !((line[close] == ']' || (latex && line[close] == '[')) && !white(line[close - 1]))) {
            ++close;
        }
        if (close == line.size() || line[close] == '\n') {
            return std::string::npos;
        }
        bool fit = true;
        bool named = true;
        for (const std::string& key : keysOf(line.substr(open + 1, close - open - 1))) {
            fit = fit && !key.empty() && key.find_first_of(" \t") == std::string::npos;
            named = named &&
                    (anyKey || std::find(entries.begin(), entries.end(), key) != entries.end());
        }
        if (fit && named) {
            return close;
        }
        // Notes are made only for a group that could have been a citation. "[a,x,y]" at offset 4,
        // with an entry for a alone, yields "x@4 y@4 ", and a group with an empty key or a blank
        // inside one yields nothing.
        if (fit && !anyKey) {
            for (const std::string& key : keysOf(line.substr(open + 1, close - open - 1))) {
                if (std::find(entries.begin(), entries.end(), key) == entries.end()) {
                    notes += key + "@" + std::to_string(open) + " ";
                }
            }
        }
        return std::string::npos;
    }

    std::string cited(const std::string& group) const {
        std::string text = latex ? "\\cite{" : "[";
        const std::vector<std::string> keys = keysOf(group);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            text += k == 0 ? "" : ",";
            // The find cannot fail here: for HTML this is reached only after each key was seen
            // among the entries, and those are the ones the fixture has created.
            text += latex ? keys[k] : Reference::find(keys[k].c_str())->getCitationLink();
        }
        return text + (latex ? "}" : "]");
    }

    const bool latex;
    const bool anyKey;
    const std::vector<std::string> entries;
};

// Lengths run from 0 up to and including the longest. A character repeated in the alphabet is
// drawn more often, and the alphabet must not be empty, since its size is the divisor.
std::string randomLine(std::mt19937& random, const std::string& alphabet, std::size_t longest) {
    std::string line;
    const std::size_t length = random() % (longest + 1);
    for (std::size_t k = 0; k < length; ++k) {
        line += alphabet[random() % alphabet.size()];
    }
    return line;
}

// The machines against the literal converter on random lines thick with
// markers and brackets, with entries whose keys hold markers.
class InlineRules : public Citations {
protected:
    void SetUp() override {
        // These keys have to match the list given to the literal converter in expectLiteral. An
        // entry missing from either side would show as a citation in one output and as text in the
        // other.
        for (const char* entry : {"[a] A", "[b] B", "[a_b] AB", "[*a] SA", "[b/] BS"}) {
            referenceOf(entry);
        }
    }
    // Runs also when an assertion has ended the comparison early, so the static flag does not leak
    // into the next test.
    void TearDown() override { Reference::externalBibliography = false; }

    void expectLiteral(bool latex, bool anyKey, const std::string& alphabet) {
        // Two calls for the same format start from the same seed, but the different alphabets turn
        // the numbers into different lines.
        std::mt19937 random(latex ? 7 : 11);
        expectLiteral(latex, anyKey, 20000, [&] { return randomLine(random, alphabet, 30); });
    }

    // The maker is copied on the call, so one that draws random numbers has to hold its generator
    // by reference to carry on its sequence for the next caller.
    template <class MakeLine>
    void expectLiteral(bool latex, bool anyKey, int rounds, MakeLine makeLine) {
        Reference::externalBibliography = anyKey;
        const LiteralConverter literal(latex, anyKey, {"a", "b", "a_b", "*a", "b/"});
        for (int round = 0; round < rounds; ++round) {
            const std::string line = makeLine();
            std::string expectedNotes;
            const std::string expected = literal.convert(line, expectedNotes);
            NoteList notes;
            const Line converted = lineOf(line.c_str());
            const std::string actual = rendered([&](corvane::io::PrintWriter& writer) {
                if (latex) {
                    converted.printTex(writer, &notes);
                } else {
                    converted.print(writer, velorin::HtmlText(), &notes);
                }
            });
            // A mismatch ends this helper only: the calling test goes on with its next alphabet.
            // The line is printed because the round alone would not tell what was converted.
            ASSERT_EQ(expected, actual) << "line \"" << line << "\"";
            ASSERT_EQ(expectedNotes, notes.text) << "line \"" << line << "\"";
        }
    }
};

// Thick with markers, and with brackets and keys.
const char* const MARKER_LINES = "/_**  ab.(,[]\t\n";
// Four of the sixteen characters are brackets, and a comes up three times, so groups that close
// and name an entry are frequent among the random lines.
const char* const BRACKET_LINES = "[[]] ,,aaab\t*_/\n";

TEST_F(InlineRules, HtmlConvertsAsConvertingAgainUntilNoneStaysOpen) {
    expectLiteral(false, false, MARKER_LINES);
    expectLiteral(false, false, BRACKET_LINES);
}

TEST_F(InlineRules, LatexConvertsAsConvertingAgainUntilNoneStaysOpen) {
    // Braces are added here alone, because just the LaTeX rules count them.
    expectLiteral(true, false, std::string(MARKER_LINES) + "{}");
    expectLiteral(true, false, BRACKET_LINES);
}

// Lines past the length whose output is held whole are written as they are
// converted, the markers planned before: the same text, the same notes.
// Mostly plain, so that few emphases stay open for the literal converter.
TEST_F(InlineRules, ALongLineConvertsAsAShortOneDoes) {
    std::mt19937 random(5);
    const std::string sparse = "/_*[],\t\n{}";
    const auto longLine = [&random, &sparse] {
        std::string line;
        const std::size_t length = 70000 + random() % 130000;
        while (line.size() < length) {
            // About one character in eight is a marker, a bracket or another special one. The
            // literal converter starts the whole line again for each emphasis left open, so its
            // cost grows with the length times their number.
            line += random() % 8 == 0 ? sparse[random() % sparse.size()] : "ab "[random() % 3];
        }
        // Overwriting four characters keeps the length and puts a citation at the start of about a
        // third of the lines, where the writing begins.
        if (random() % 3 == 0) {
            line.replace(0, 4, "[a] ");
        }
        return line;
    };
    for (const bool latex : {false, true}) {
        SCOPED_TRACE(latex ? "latex" : "html");
        // Eight rounds for each format, as one line has 70000 to 199999 characters. The generator
        // is shared, so the LaTeX lines are not those that HTML was given.
        expectLiteral(latex, false, 8, longLine);
    }
}

TEST_F(InlineRules, LatexWithABibliographyOfItsOwnCitesEveryKeyThatCanBeOne) {
    // The HTML side has no such case, since it cites entries alone whatever the flag says. With it
    // set, the expected notes stay empty, so this also checks that LaTeX reports no key.
    expectLiteral(true, true, MARKER_LINES);
    expectLiteral(true, true, BRACKET_LINES);
}

} // namespace
