// parseArguments: the option table, the defaults taken from the program's
// name, the output file name rule, the order of the input files and the
// first problem of a command line.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "VelorinArguments.h"

using corvane::adt::std::Sequence;
using corvane::base::String;

namespace {

// An argument vector made of texts that outlive the parse, as argv does.
class Argv {
public:
    // The strings are all in place before the first pointer is taken. Adding to texts afterwards
    // could move the strings and leave the earlier pointers dangling. For the same reason an Argv
    // is handed on by reference: the pointers in a copy would still lead into the texts of the
    // object it was copied from.
    Argv(std::initializer_list<const char*> words) : texts(words.begin(), words.end()) {
        for (const std::string& text : texts) {
            pointers.push_back(text.c_str());
        }
    }
    int count() const { return static_cast<int>(pointers.size()); }
    // Unlike the argv of main, the array has no null pointer after its last word, so whoever reads
    // it has to stop at count().
    const char* const* vector() const { return pointers.data(); }

private:
    std::vector<std::string> texts;
    std::vector<const char*> pointers;
};

// Copies each name into a std::string, so the result stays usable after the Sequence and its
// String objects are gone.
std::vector<std::string> namesIn(const Sequence<String>& files) {
    std::vector<std::string> names;
    for (long i = 0; i < files.size(); ++i) {
        names.push_back(files.get(i)->getChars());
    }
    return names;
}

// What one parse left behind, copied out of VelorinArguments so that it outlives that object. The
// language is not carried here: it is null when not given, and a std::string cannot be made from a
// null pointer. Tests that look at it call parseArguments themselves.
struct Parsed {
    bool answer;
    std::vector<std::string> files;
    std::string out, style, format, documentClass, parameters, packages, contentOnly, help, version,
        safe;
    UsageProblem problem;
    std::string problemArgument;
};

// Runs parseArguments on fresh objects, so no test sees fields or files from another parse. The
// copies are made while arguments is still alive, which matters for out, since the parser may have
// made that name itself.
Parsed parse(const Argv& argv) {
    Sequence<String> files;
    VelorinArguments arguments;
    bool answer = parseArguments(argv.count(), argv.vector(), files, arguments);
    // The values are matched to the fields of Parsed by position. The ten texts in a row have the
    // same type, so two of them swapped here or in the struct would still compile and would give
    // tests the wrong field.
    return Parsed{answer,
                  namesIn(files),
                  arguments.out,
                  arguments.style,
                  arguments.format,
                  arguments.documentClass,
                  arguments.parameters,
                  arguments.packages,
                  arguments.contentOnly,
                  arguments.help,
                  arguments.version,
                  arguments.safe,
                  arguments.problem,
                  arguments.problemArgument};
}

// The program's name alone makes a count of 1. The answer is then false and even the defaults are
// not filled in: format stays empty here, where a command line with one option gives "html".
TEST(ParseArguments, AnswersFalseAndTouchesNothingWithoutArguments) {
    Parsed parsed = parse(Argv{"velorin2html"});
    EXPECT_FALSE(parsed.answer);
    EXPECT_TRUE(parsed.files.empty());
    EXPECT_EQ("", parsed.format);
    EXPECT_EQ("", parsed.documentClass);
    EXPECT_EQ("", parsed.out);
}

// A flag's field holds the flag's own spelling. The last "--help" is the word after "--out" and so
// is its value, not a second flag: it gets the suffix and becomes "--help.html".
TEST(ParseArguments, HelpAndVersionAreFlagsNotFileNames) {
    Parsed parsed = parse(Argv{"velorin2html", "--help", "a.vel", "--version", "--out", "--help"});
    EXPECT_EQ("--help", parsed.help);
    EXPECT_EQ("--version", parsed.version);
    EXPECT_EQ((std::vector<std::string>{"a.vel"}), parsed.files);
    EXPECT_EQ("--help.html", parsed.out);
}

// Each option that takes a value uses up the word after it, which is why no file is left over at
// the end. The output name is "o" with "." and the format "tex" added.
TEST(ParseArguments, SetsEveryFieldFromItsOption) {
    Parsed parsed = parse(Argv{"velorin2html", "--style", "s.css", "--format", "tex", "--out", "o",
                               "--class", "report", "--parameters", "twocolumn,A4", "--packages",
                               "a,b", "--content-only"});
    EXPECT_TRUE(parsed.answer);
    EXPECT_EQ("s.css", parsed.style);
    EXPECT_EQ("tex", parsed.format);
    EXPECT_EQ("o.tex", parsed.out);
    EXPECT_EQ("report", parsed.documentClass);
    EXPECT_EQ("twocolumn,A4", parsed.parameters);
    EXPECT_EQ("a,b", parsed.packages);
    EXPECT_EQ("--content-only", parsed.contentOnly);
    EXPECT_TRUE(parsed.files.empty());
}

// One flag is enough for the answer true, even with no input file, and for the defaults of format
// and class. Fields without a default stay empty texts.
TEST(ParseArguments, DefaultsWithOptionsOnly) {
    Parsed parsed = parse(Argv{"velorin2html", "--content-only"});
    EXPECT_TRUE(parsed.answer);
    EXPECT_TRUE(parsed.files.empty());
    EXPECT_EQ("html", parsed.format);
    EXPECT_EQ("article", parsed.documentClass);
    EXPECT_EQ("", parsed.out);
    EXPECT_EQ("", parsed.style);
    EXPECT_EQ("", parsed.parameters);
    EXPECT_EQ("", parsed.packages);
}

// "x" belongs to "--out" and drops out of the list. "--unknown" and "-o" are no options, so they
// stay among the files at their place; that they look like options is reported separately, as the
// UsageProblems cases show.
TEST(ParseArguments, KeepsFileNamesInOrderAmongOptions) {
    Parsed parsed = parse(Argv{"velorin2html", "a.vel", "--content-only", "b.vel", "--out", "x",
                               "--unknown", "-o", "c.vel"});
    EXPECT_EQ((std::vector<std::string>{"a.vel", "b.vel", "--unknown", "-o", "c.vel"}),
              parsed.files);
    EXPECT_EQ("--content-only", parsed.contentOnly);
    EXPECT_EQ("x.html", parsed.out);
}

// Since "--Out" is not recognised, it takes no value, and the "x" after it is a file name of its
// own. A prefix such as "--content" does not stand for the longer option either.
TEST(ParseArguments, MatchesOptionsOnlyAsWholeCaseSensitiveWords) {
    Parsed parsed =
        parse(Argv{"velorin2html", "--Out", "x", "--out=y", "--content", "-content-only"});
    EXPECT_EQ((std::vector<std::string>{"--Out", "x", "--out=y", "--content", "-content-only"}),
              parsed.files);
    EXPECT_EQ("", parsed.out);
    EXPECT_EQ("", parsed.contentOnly);
}

// One row of the option table. An initializer_list does not own its words: copies of a row, such
// as those googletest keeps, refer to the same array. That array lives as long as the row it was
// written in, so the rows belong in a table of static lifetime.
struct OptionCase {
    const char* what;
    std::initializer_list<const char*> argv;
    const char* out;
    const char* format;
    const char* documentClass;
    const char* style;
};

// googletest finds this overload through the namespace of its argument and prints the row's name
// instead of its raw bytes. It therefore has to stay in the same namespace as the type.
void PrintTo(const OptionCase& c, std::ostream* out) {
    *out << c.what;
}

class OptionValues : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionValues, FollowTheRules) {
    const OptionCase& c = GetParam();
    Parsed parsed = parse(Argv(c.argv));
    // Holds for each row because each has at least one word after the program's name.
    EXPECT_TRUE(parsed.answer);
    EXPECT_EQ(c.out, parsed.out);
    EXPECT_EQ(c.format, parsed.format);
    EXPECT_EQ(c.documentClass, parsed.documentClass);
    EXPECT_EQ(c.style, parsed.style);
}

// The output name gets "." and the format unless it already ends in the format's letters:
// "reporthtml" stays, "report.htm" becomes "report.htm.html". This happens after all words are
// read, so "--out x --format tex" gives "x.tex". Without a format, or with an empty one, the last
// part of the program's path decides: exactly "velorin2tex" gives tex, also with a slash behind
// it, and other names give html. A repeated option takes its last value, and an option at the very
// end without a value leaves the earlier one standing.
const OptionCase OPTION_CASES[] = {
    {"out_gets_the_format_appended",
     {"velorin2html", "--out", "report"},
     "report.html",
     "html",
     "article",
     ""},
    {"out_with_the_suffix_stays",
     {"velorin2html", "--out", "report.html"},
     "report.html",
     "html",
     "article",
     ""},
    {"suffix_test_ignores_the_dot",
     {"velorin2html", "--out", "reporthtml"},
     "reporthtml",
     "html",
     "article",
     ""},
    {"other_suffix_gets_another",
     {"velorin2html", "--out", "report.htm"},
     "report.htm.html",
     "html",
     "article",
     ""},
    {"out_that_is_the_format_stays",
     {"velorin2html", "--out", "html"},
     "html",
     "html",
     "article",
     ""},
    {"tex_format_suffix",
     {"velorin2html", "--format", "tex", "--out", "paper"},
     "paper.tex",
     "tex",
     "article",
     ""},
    {"any_format_is_a_suffix",
     {"velorin2html", "--format", "pdf", "--out", "x"},
     "x.pdf",
     "pdf",
     "article",
     ""},
    {"format_after_out_still_applies",
     {"velorin2html", "--out", "x", "--format", "tex"},
     "x.tex",
     "tex",
     "article",
     ""},
    {"format_as_last_argument_takes_nothing",
     {"velorin2html", "--format"},
     "",
     "html",
     "article",
     ""},
    {"empty_format_takes_the_default", {"velorin2tex", "--format", ""}, "", "tex", "article", ""},
    {"tex_program_defaults_to_tex", {"velorin2tex", "a.vel"}, "", "tex", "article", ""},
    {"tex_program_by_path", {"/usr/local/bin/velorin2tex", "a.vel"}, "", "tex", "article", ""},
    {"tex_program_with_trailing_slash", {"bin/velorin2tex/", "a.vel"}, "", "tex", "article", ""},
    {"tex_program_name_is_exact", {"velorin2tex.sh", "a.vel"}, "", "html", "article", ""},
    {"tex_program_name_is_case_sensitive", {"VELORIN2TEX", "a.vel"}, "", "html", "article", ""},
    {"empty_program_name_defaults_to_html",
     {"", "--out", "page"},
     "page.html",
     "html",
     "article",
     ""},
    {"explicit_format_beats_program_name",
     {"velorin2tex", "--format", "html", "--out", "a"},
     "a.html",
     "html",
     "article",
     ""},
    {"tex_program_out_suffix",
     {"velorin2tex", "--out", "paper"},
     "paper.tex",
     "tex",
     "article",
     ""},
    {"value_is_taken_whatever_it_looks_like",
     {"velorin2html", "--out", "--style"},
     "--style.html",
     "html",
     "article",
     ""},
    {"later_option_overrides",
     {"velorin2html", "--style", "a.css", "--style", "b.css"},
     "",
     "html",
     "article",
     "b.css"},
    {"last_option_without_value_keeps_the_earlier",
     {"velorin2html", "--out", "a", "--out"},
     "a.html",
     "html",
     "article",
     ""},
    {"empty_class_becomes_article", {"velorin2html", "--class", ""}, "", "html", "article", ""},
    {"class_is_used_as_given", {"velorin2html", "--class", "report"}, "", "html", "report", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, OptionValues, testing::ValuesIn(OPTION_CASES),
                         [](const testing::TestParamInfo<OptionCase>& info) {
                             // The row's name becomes the end of the test's name. googletest
                             // accepts letters, digits and underscores there and wants each name
                             // once per suite, so a new row needs a name of that kind.
                             return std::string(info.param.what);
                         });

// The argument is the word to show to the user: the unknown option, the option that lacks its
// value, or the rejected tag itself. It is empty without a problem but also for an empty language
// tag, so it cannot tell whether there is a problem.
struct ProblemCase {
    const char* what;
    std::initializer_list<const char*> argv;
    UsageProblem problem;
    const char* argument;
};

void PrintTo(const ProblemCase& c, std::ostream* out) {
    *out << c.what;
}

class UsageProblems : public testing::TestWithParam<ProblemCase> {};

// Unknown options and missing values are kept in the order of the words, and the first one stays.
// The language tag is judged after them, and just the last one given: "--lang x! --nope" reports
// "--nope" although "x!" stands earlier, and "--lang x! --lang fr" reports nothing.
TEST_P(UsageProblems, TheFirstInArgumentOrderIsKept) {
    const ProblemCase& c = GetParam();
    Parsed parsed = parse(Argv(c.argv));
    // A problem does not turn the answer false, so a caller has to look at the problem field as
    // well.
    EXPECT_TRUE(parsed.answer);
    EXPECT_EQ(c.problem, parsed.problem);
    EXPECT_EQ(c.argument, parsed.problemArgument);
}

// The names that look like options name no file of the test's working
// directory.
const ProblemCase PROBLEM_CASES[] = {
    {"plain_files_and_options",
     {"velorin2html", "--safe", "a.vel", "--out", "x"},
     UsageProblem::NONE,
     ""},
    {"dash_is_standard_input", {"velorin2html", "-", "-"}, UsageProblem::NONE, ""},
    {"a_value_may_look_like_an_option",
     {"velorin2html", "--out", "-x", "--style", "--frob"},
     UsageProblem::NONE,
     ""},
    {"unknown_long_option",
     {"velorin2html", "--frobnicate", "x.vel"},
     UsageProblem::UNKNOWN_OPTION,
     "--frobnicate"},
    {"short_option", {"velorin2html", "-h"}, UsageProblem::UNKNOWN_OPTION, "-h"},
    {"joined_value", {"velorin2html", "--out=x"}, UsageProblem::UNKNOWN_OPTION, "--out=x"},
    {"double_dash", {"velorin2html", "--", "a.vel"}, UsageProblem::UNKNOWN_OPTION, "--"},
    {"missing_value", {"velorin2html", "a.vel", "--out"}, UsageProblem::MISSING_VALUE, "--out"},
    {"missing_value_names_its_option",
     {"velorin2html", "--packages"},
     UsageProblem::MISSING_VALUE,
     "--packages"},
    {"unknown_option_before_missing_value",
     {"velorin2html", "-v", "--out"},
     UsageProblem::UNKNOWN_OPTION,
     "-v"},
    {"first_unknown_option",
     {"velorin2html", "--one", "--two"},
     UsageProblem::UNKNOWN_OPTION,
     "--one"},
    {"help_does_not_hide_a_problem",
     {"velorin2html", "--help", "--x"},
     UsageProblem::UNKNOWN_OPTION,
     "--x"},
    {"invalid_language_tag",
     {"velorin2html", "--lang", "en_US", "a.vel"},
     UsageProblem::INVALID_LANGUAGE_TAG,
     "en_US"},
    {"empty_language_tag",
     {"velorin2html", "a.vel", "--lang", ""},
     UsageProblem::INVALID_LANGUAGE_TAG,
     ""},
    {"the_last_language_tag_is_judged",
     {"velorin2html", "--lang", "fr", "--lang", "x!"},
     UsageProblem::INVALID_LANGUAGE_TAG,
     "x!"},
    {"a_later_valid_tag_replaces_an_invalid_one",
     {"velorin2html", "--lang", "x!", "--lang", "fr"},
     UsageProblem::NONE,
     ""},
    {"an_unknown_option_after_the_tag_comes_first",
     {"velorin2html", "--lang", "x!", "--nope"},
     UsageProblem::UNKNOWN_OPTION,
     "--nope"},
    {"a_missing_value_comes_before_the_tag",
     {"velorin2html", "--lang", "x!", "--out"},
     UsageProblem::MISSING_VALUE,
     "--out"},
    {"lang_without_its_value",
     {"velorin2html", "--lang", "fr", "--lang"},
     UsageProblem::MISSING_VALUE,
     "--lang"},
};

INSTANTIATE_TEST_SUITE_P(Table, UsageProblems, testing::ValuesIn(PROBLEM_CASES),
                         [](const testing::TestParamInfo<ProblemCase>& info) {
                             return std::string(info.param.what);
                         });

// The flag takes no value: "a.vel" after it is still an input file.
TEST(ParseArguments, SafeIsAFlag) {
    Parsed parsed = parse(Argv{"velorin2html", "--safe", "a.vel"});
    EXPECT_EQ("--safe", parsed.safe);
    EXPECT_EQ((std::vector<std::string>{"a.vel"}), parsed.files);
}

// Null means that no language was asked for, which differs from an empty text: "--lang" with an
// empty value is an invalid tag. Of "de-CH" and "fr" the later one remains.
TEST(ParseArguments, LanguageIsNullUnlessGivenAndTheLastOneCounts) {
    Argv without{"velorin2html", "a.vel"};
    Argv twice{"velorin2html", "--lang", "de-CH", "a.vel", "--lang", "fr"};
    Sequence<String> files;
    VelorinArguments notGiven;
    ASSERT_TRUE(parseArguments(without.count(), without.vector(), files, notGiven));
    EXPECT_EQ(nullptr, notGiven.language);
    VelorinArguments given;
    ASSERT_TRUE(parseArguments(twice.count(), twice.vector(), files, given));
    // Compares the texts, not the pointers, and reports a null language as a failure instead of
    // crashing on it.
    EXPECT_STREQ("fr", given.language);
}

struct TagCase {
    const char* text;
    bool isTag;
};

// The quotes make the empty text and the blank at the end of "fr " visible in a failure message.
void PrintTo(const TagCase& c, std::ostream* out) {
    *out << "'" << c.text << "'";
}

class LanguageTags : public testing::TestWithParam<TagCase> {};

// The first part has one to eight letters; the parts after it may also hold digits and are at most
// eight long, with a single hyphen between parts. "abcdefgh" passes with eight letters and
// "abcdefghi" fails with nine; "es-419" passes, but "1en" fails because its digit is in the first
// part. The form alone is judged, so "x" passes too.
TEST_P(LanguageTags, AreLettersThenSubtagsOfLettersAndDigits) {
    EXPECT_EQ(GetParam().isTag, isLanguageTag(GetParam().text));
}

// The last row ends in the two UTF-8 bytes of an accented letter: only ASCII letters count.
const TagCase TAG_CASES[] = {
    {"en", true},
    {"de-CH", true},
    {"zh-Hant-TW", true},
    {"es-419", true},
    {"x", true},
    {"abcdefgh", true},
    {"en-abcdefgh", true},
    {"sr-Latn-RS-1994", true},
    {"EN-gb", true},
    {"", false},
    {"abcdefghi", false},
    {"en-abcdefghi", false},
    {"1en", false},
    {"e1", false},
    {"en-", false},
    {"-en", false},
    {"en--gb", false},
    {"en_US", false},
    {"en gb", false},
    {"fr ", false},
    {"caf\xc3\xa9", false},
};

// There is no name function here because texts such as "en-" or the empty one are not valid test
// names. googletest numbers the rows, and PrintTo supplies the text.
INSTANTIATE_TEST_SUITE_P(Table, LanguageTags, testing::ValuesIn(TAG_CASES));

// The second parse meets an object whose out already holds the "a.html" made by the first. The
// name is built again from the word "a", so the suffix does not pile up to "a.html.html". A first
// name that was not released would not change this text; it takes a leak checker to notice it.
TEST(ParseArguments, ReleasesTheOutputNameItMadeWhenParsedTwice) {
    Argv argv{"velorin2html", "--out", "a"};
    Sequence<String> files;
    VelorinArguments arguments;
    ASSERT_TRUE(parseArguments(argv.count(), argv.vector(), files, arguments));
    ASSERT_TRUE(parseArguments(argv.count(), argv.vector(), files, arguments));
    EXPECT_STREQ("a.html", arguments.out);
}

// The suffix is left off a name that is there to be written in place, as
// the system finds it after links: a device, a named pipe, a socket. A
// folder, a regular file or nothing at all gets it.
TEST(ParseArguments, OutNamingADevicePipeOrSocketKeepsItsName) {
    const TemporaryFolder scratch("velorin-arguments");
    const std::string folder = scratch.path();
    const std::string pipe = folder + "/pipe";
    const std::string socketName = folder + "/socket";
    const std::string docs = folder + "/docs";
    const std::string page = folder + "/page";
    const std::string null = folder + "/null";
    const std::string dangling = folder + "/dangling";
    // Nothing opens the other end of this pipe, so a parser that opened it in the usual blocking
    // way, rather than asking for its type, would hang here.
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    scratch.makeDirectory(docs);
    scratch.writeFile(page, "old\n");
    scratch.makeSymbolicLink(null, "/dev/null");
    // The link exists but its target does not. Following it finds nothing, so the name is treated
    // like an absent one and gets the suffix.
    scratch.makeSymbolicLink(dangling, "nowhere");
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The path field of a socket address has a small fixed size, and a long temporary folder could
    // overflow it. Strictly less leaves room for the closing zero, which copy does not write; it
    // comes from the zeroed address.
    ASSERT_LT(socketName.size(), sizeof address.sun_path);
    socketName.copy(address.sun_path, socketName.size());
    // The leading "::" is needed because the variable's own name already hides the function in its
    // initializer. A failed call is caught by the bind below, which cannot succeed on -1.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding is what creates the socket's name in the folder, and closing the descriptor does not
    // remove it, so the cases below still find it.
    ASSERT_EQ(0, ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    ::close(socket);

    // The rows pair the name given with the name expected. That "page" exists and still becomes
    // "page.html" shows that the kind of file decides, not its existence.
    const struct {
        std::string out;
        std::string expected;
    } cases[] = {
        {"/dev/null", "/dev/null"},
        {null, null},
        {pipe, pipe},
        {socketName, socketName},
        {docs, docs + ".html"},
        {page, page + ".html"},
        {dangling, dangling + ".html"},
        {folder + "/absent", folder + "/absent.html"},
    };
    for (const auto& c : cases) {
        Argv argv{"velorin2html", "--out", c.out.c_str()};
        EXPECT_EQ(c.expected, parse(argv).out);
    }
}

} // namespace
