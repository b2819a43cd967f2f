/*
 * Checks the tokenizer by comparing the complete list of tokens a text yields with a list written
 * out by hand. In the table-driven test, a text and its settings go through tokenizer(), which
 * configures a new object, and then drain(), which empties it into plain strings. The single tests
 * after it look at state kept between calls: the last delimiter, the token found by looking ahead,
 * the private copy of the text, and what a clone carries over. Tokens are handed over as owned
 * pointers, so each test deletes what it takes.
 */
#include <corvane/NoSuchElementException.h>
#include <corvane/StringTokenizer.h>

#include "BalancedTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using corvane::base::String;
using corvane::base::StringTokenizer;
using corvane::exceptions::NoSuchElementException;

namespace {

using Tokens = std::vector<std::string>;

// The initial values are what a case written with Settings() runs under. A null `delimiters` means
// no set is applied at all.
struct Settings {
    char delimiter = ' ';
    const char* delimiters = nullptr;
    bool breakOnCaps = false;
    bool keepQuotes = false;
    bool respectQuotes = true;
};

std::unique_ptr<StringTokenizer> tokenizer(const char* text, const Settings& setup) {
    std::unique_ptr<StringTokenizer> t(new StringTokenizer(String(text)));
    t->setDelimiter(setup.delimiter);
    // The set has to come after setDelimiter(), because setting a single delimiter drops an
    // earlier set. In the other order "a b;c" with the set ";" would be split at the space
    // instead.
    if (setup.delimiters) {
        t->setDelimiters(String(setup.delimiters));
    }
    t->setBreakOnCaps(setup.breakOnCaps);
    t->setKeepQuotes(setup.keepQuotes);
    t->setRespectQuotes(setup.respectQuotes);
    return t;
}

// Every token left, each taken with nextToken() and deleted.
Tokens drain(StringTokenizer& t) {
    Tokens tokens;
    while (t.hasMoreTokens()) {
        // The token belongs to the caller. Its characters are copied into the vector before the
        // pointer goes out of scope and deletes it.
        std::unique_ptr<String> token(t.nextToken());
        tokens.emplace_back(token->getChars());
    }
    return tokens;
}

Settings delimitedBy(char c) {
    Settings s;
    s.delimiter = c;
    return s;
}
Settings delimitedByAnyOf(const char* set) {
    Settings s;
    s.delimiters = set;
    return s;
}
Settings breakingOnCaps() {
    Settings s;
    s.breakOnCaps = true;
    return s;
}
Settings keepingQuotes() {
    Settings s;
    s.keepQuotes = true;
    return s;
}
Settings ignoringQuotes() {
    Settings s;
    s.respectQuotes = false;
    return s;
}

// The whole vector is compared, so a missing, extra or empty token fails the case just as a wrong
// one does.
struct Case {
    const char* name;
    const char* text;
    Settings setup;
    Tokens expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The delimiter rows treat a delimiter as the end of a token, not as a gap between two. So "a,,"
// gives "a" at the first comma, "" at the second and nothing after it, while " " gives one empty
// token and "" gives none.
const Case CASES[] = {
    {"space by default", "a,b c", Settings(), {"a,b", "c"}},
    {"comma list",
     "moreverb,graphicx,epstopdf",
     delimitedBy(','),
     {"moreverb", "graphicx", "epstopdf"}},
    {"adjacent delimiters give an empty token", "a  b", Settings(), {"a", "", "b"}},
    {"leading delimiter gives an empty token", ",a", delimitedBy(','), {"", "a"}},
    {"no trailing empty token", "a ", Settings(), {"a"}},
    {"lone delimiter", " ", Settings(), {""}},
    {"two final delimiters give one empty token", "a,,", delimitedBy(','), {"a", ""}},
    {"opening tilde line", "~latex", delimitedBy('~'), {"", "latex"}},
    {"bare tilde line", "~", delimitedBy('~'), {""}},
    {"empty text", "", Settings(), {}},
    {"quotes group and vanish",
     "say \"hello world\" now",
     Settings(),
     {"say", "hello world", "now"}},
    {"quotes kept", "say \"hello world\" now", keepingQuotes(), {"say", "\"hello world\"", "now"}},
    {"quotes ignored",
     "say \"hello world\" now",
     ignoringQuotes(),
     {"say", "\"hello", "world\"", "now"}},
    {"unclosed quote runs to the end", "a \"b c", Settings(), {"a", "b c"}},
    {"quote inside a word", "x\"y z\"w v", Settings(), {"xy zw", "v"}},
    {"capitals begin tokens", "fooBarBaz", breakingOnCaps(), {"foo", "Bar", "Baz"}},
    {"a first capital never splits", "FooBar", breakingOnCaps(), {"Foo", "Bar"}},
    {"every capital its own token", "ABC", breakingOnCaps(), {"A", "B", "C"}},
    {"capital after a delimiter", "foo Bar", breakingOnCaps(), {"foo", "Bar"}},
    {"capital after empty quotes is kept", "\"\"Bar", breakingOnCaps(), {"Bar"}},
    {"capitals ignored without the flag", "fooBar", Settings(), {"fooBar"}},
    {"delimiter set", "a;b,c", delimitedByAnyOf(",;"), {"a", "b", "c"}},
    {"set replaces the single delimiter", "a b;c", delimitedByAnyOf(";"), {"a b", "c"}},
};

} // namespace

// BalancedTest already brings in the googletest base class, so only the parameter interface is
// added; TestWithParam would bring that base in twice.
class Tokenizing : public BalancedTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Tokenizing, YieldsExactlyTheseTokens) {
    const Case& c = GetParam();
    std::unique_ptr<StringTokenizer> t = tokenizer(c.text, c.setup);
    EXPECT_EQ(c.expected, drain(*t));
}

INSTANTIATE_TEST_SUITE_P(Cases, Tokenizing, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Googletest accepts only letters, digits and underscores here, and
                             // the results must be unique: "space by default" becomes
                             // "space_by_default". The cast matters because isalnum is undefined
                             // for negative char values.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

using TokenizerBehaviour = BalancedTest;

TEST_F(TokenizerBehaviour, RemembersTheDelimiterThatEndedEachToken) {
    // A '\0' delimiter marks a token ended by the end of the text. When a capital ends a token,
    // that capital is reported and still begins the next one: "fooBar" gives "foo" with 'B', then
    // "Bar".
    struct Step {
        const char* token;
        char delimiter;
    };
    struct Run {
        const char* text;
        Settings setup;
        std::vector<Step> steps;
    } runs[] = {
        {"a,b c", Settings(), {{"a,b", ' '}, {"c", '\0'}}},
        {"x;y,z", delimitedByAnyOf(",;"), {{"x", ';'}, {"y", ','}, {"z", '\0'}}},
        {"fooBar", breakingOnCaps(), {{"foo", 'B'}, {"Bar", '\0'}}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.text);
        std::unique_ptr<StringTokenizer> t = tokenizer(run.text, run.setup);
        EXPECT_EQ('\0', t->getLastDelimiter());
        for (const Step& step : run.steps) {
            // Taken without hasMoreTokens(), so the delimiter is read straight after the token it
            // belongs to.
            std::unique_ptr<String> token(t->nextToken());
            EXPECT_STREQ(step.token, token->getChars());
            EXPECT_EQ(step.delimiter, t->getLastDelimiter());
        }
    }
}

TEST_F(TokenizerBehaviour, ThrowsWhenNoTokenIsLeft) {
    std::unique_ptr<StringTokenizer> t = tokenizer("moreverb,graphicx,epstopdf", delimitedBy(','));
    EXPECT_EQ(3u, drain(*t).size());
    EXPECT_FALSE(t->hasMoreTokens());
    bool thrown = false;
    // The exception is thrown as a pointer, so the handler must catch it by pointer and delete it.
    try {
        delete t->nextToken();
    } catch (NoSuchElementException* error) {
        thrown = true;
        delete error;
    }
    EXPECT_TRUE(thrown);
}

TEST_F(TokenizerBehaviour, AskingTwiceDoesNotSkipAToken) {
    StringTokenizer t(String("one two"));
    EXPECT_TRUE(t.hasMoreTokens());
    // The first call has already looked ahead; the second must answer from that pending token and
    // not read on to "two".
    EXPECT_TRUE(t.hasMoreTokens());
    EXPECT_EQ((Tokens{"one", "two"}), drain(t));
}

TEST_F(TokenizerBehaviour, SettingOneDelimiterForgetsTheSet) {
    StringTokenizer t(String("a;b,c"));
    t.setDelimiters(String(";"));
    // From here ';' is ordinary text, so "a;b" stays whole.
    t.setDelimiter(',');
    EXPECT_EQ((Tokens{"a;b", "c"}), drain(t));
}

TEST_F(TokenizerBehaviour, WorksOnItsOwnCopyOfTheText) {
    String* text = new String("left right");
    StringTokenizer t(*text);
    // The source goes before the first token is read, so the tokens can only come from the
    // tokenizer's own copy.
    delete text;
    EXPECT_EQ((Tokens{"left", "right"}), drain(t));
}

TEST_F(TokenizerBehaviour, CloneGoesOnFromTheSamePlaceWithTheSameSettings) {
    std::unique_ptr<StringTokenizer> t = tokenizer("a;b,\"c;d\";eF", delimitedByAnyOf(",;"));
    t->setBreakOnCaps(true);
    t->setKeepQuotes(true);
    delete t->nextToken();
    ASSERT_TRUE(t->hasMoreTokens()); // "b" is now pending

    std::unique_ptr<StringTokenizer> twin(t->clone());
    // The quoted ';' does not split and the quotes stay, while the capital splits "eF" in two. The
    // pending "b" must come out of both objects, so the clone needs its own copy of it.
    const Tokens rest{"b", "\"c;d\"", "e", "F"};
    EXPECT_EQ(rest, drain(*twin));
    EXPECT_EQ(rest, drain(*t)) << "the clone moved the original";
}

TEST_F(TokenizerBehaviour, DeletesATokenThatWasNeverCollected) {
    corvane::Object::startTest();
    const auto before = corvane::Object::getObjectCount();
    {
        // The inner block destroys the tokenizer, with "pending" looked up but not taken, before
        // the objects are counted again.
        StringTokenizer t(String("pending never taken"));
        EXPECT_TRUE(t.hasMoreTokens());
    }
    EXPECT_EQ(before, corvane::Object::getObjectCount());
    corvane::Object::stopTest();
}
