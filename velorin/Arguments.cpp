// The command line of the converter: the option tables, the scan, the
// defaults taken from the program's name and the output file name rule, and
// the usage and help texts.
#include "VelorinArguments.h"

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <new>

#include <corvane.core/CharString.h>
#include <corvane/FormattedString.h>

using corvane::adt::std::Sequence;
using corvane::base::FormattedString;
using corvane::base::String;
using corvane::core::base::CharString_compare;
using corvane::core::base::CharString_endsWith;
using corvane::core::base::CharString_getLength;
using corvane::core::base::free_CharString;
using corvane::core::base::new_CharString;

// Printed as it stands, not as a format, when the command line holds nothing but the program's
// name: parseArguments answers false in that case.
const char* const VELORIN_USAGE = "Usage: velorin2html\n"
                                  "\t [--content-only]\n"
                                  "\t [--format \"html\" | \"tex\"]\n"
                                  "\t [--class \"article\" | \"report\"]\n"
                                  "\t [--parameters twocolumn,A4]\n"
                                  "\t [--packages moreverb,graphicx,epstopdf]\n"
                                  "\t [--out OUTPUT_FILE] <Velorin File> ...";

// A printf format: the caller passes the program's name for the single %s, so a literal percent
// sign added to this text has to be doubled.
const char* const VELORIN_HELP =
    "Usage: %s [OPTION]... FILE...\n"
    "Converts Velorin documents into one HTML page or one LaTeX document, written\n"
    "to standard output or to the file named with --out.\n"
    "\n"
    "  --style FILE       embed this stylesheet instead of the installed one\n"
    "  --format FORMAT    tex writes LaTeX, any other value HTML (the default is\n"
    "                     html, or tex when started as velorin2tex)\n"
    "  --out NAME         write to NAME, with .FORMAT appended unless NAME ends\n"
    "                     with the format, instead of standard output\n"
    "  --class CLASS      the LaTeX document class (default article)\n"
    "  --parameters LIST  the LaTeX document class options, e.g. twocolumn,A4\n"
    "  --packages LIST    extra LaTeX packages, separated by commas\n"
    "  --lang TAG         the document's language tag, e.g. en, fr or de-CH\n"
    "                     (default en): the HTML page's lang attribute; in LaTeX,\n"
    "                     babel's language for en, fr, de, es, it, pt, nl, pl, cs\n"
    "                     and sv\n"
    "  --content-only     HTML: the content division only, without the page frame\n"
    "  --safe             HTML: document text escaped, raw HTML blocks left out\n"
    "  --quiet            no warnings about the document on standard error\n"
    "  --help             print this help and exit\n"
    "  --version          print the program's name and version and exit\n"
    "  -                  as a FILE: read standard input\n"
    "\n"
    "The LaTeX document compiles with pdflatex, lualatex or xelatex; lualatex sets\n"
    "Greek, Cyrillic, CJK, emoji and the other scripts the installed Noto fonts\n"
    "cover.\n"
    "\n"
    "Exit status: 0 when the document was written (or nothing was asked), 1 when a\n"
    "file could not be read or the output could not be written, 2 for a mistake\n"
    "on the command line.\n"
    "\n"
    "The manual: man velorin2html\n";

const char* const VELORIN_VERSION_TEXT = VELORIN_VERSION;

// Shared by the flag table, which stores this text in the record, and isSafe(), which compares the
// stored text with it.
const char* const VELORIN_SAFE_OPTION = "--safe";

namespace {

const char* const CONTENT_ONLY = "--content-only";
const char* const HELP = "--help";
const char* const VERSION = "--version";
const char* const STANDARD_INPUT = "-";
const char* const TEX_FORMAT = "tex";
const char* const TEX_PROGRAM_NAME = "velorin2tex";

// An option and the record field it sets.
struct Option {
    const char* name;
    // A pointer to a member, so that one loop can fill whichever field the matching row names. The
    // fields hold plain pointers: an option's value stays in argv, which must outlive the record.
    const char* VelorinArguments::*field;
};

// Each of these takes the following argument as its value. Names are compared whole, so
// "--out=page" matches no row.
const Option VALUE_OPTIONS[] = {
    {"--style", &VelorinArguments::style},
    {"--format", &VelorinArguments::format},
    {"--out", &VelorinArguments::out},
    {"--class", &VelorinArguments::documentClass},
    {"--parameters", &VelorinArguments::parameters},
    {"--packages", &VelorinArguments::packages},
    {"--lang", &VelorinArguments::language},
};

// Flags take no value; the field is set to the flag's own text.
const Option FLAG_OPTIONS[] = {
    {CONTENT_ONLY, &VelorinArguments::contentOnly}, {HELP, &VelorinArguments::help},
    {VERSION, &VelorinArguments::version},          {VELORIN_SAFE_OPTION, &VelorinArguments::safe},
    {"--quiet", &VelorinArguments::quiet},
};

bool isEqual(const char* first, const char* second) {
    return CharString_compare(first, second) == 0;
}

bool isEmpty(const char* text) {
    return isEqual(text, "");
}

// The array is taken by reference so that its length is deduced; a row added to either table is
// searched without a count to update. Null means that the argument is not in this table.
template <std::size_t N>
const Option* findOption(const Option (&options)[N], const char* argument) {
    for (const Option& option : options) {
        if (isEqual(argument, option.name)) {
            return &option;
        }
    }
    return nullptr;
}

// An existing directory entry of that name, even a dangling link: it is an
// input file, however it reads.
bool namesAnEntry(const char* name) {
    struct stat status;
    return ::lstat(name, &status) == 0;
}

// A lone "-" stands for standard input, and a file that exists under a name such as "-draft" is
// taken as an input. An empty argument starts with the terminator, not with a hyphen, and so
// counts as a file name.
bool isUnknownOption(const char* argument) {
    return argument[0] == '-' && !isEqual(argument, STANDARD_INPUT) && !namesAnEntry(argument);
}

// The first problem is kept and later ones are dropped, so the report concerns the earliest
// mistake found.
void noteProblem(VelorinArguments& arguments, UsageProblem problem, const char* argument) {
    if (arguments.problem == UsageProblem::NONE) {
        arguments.problem = problem;
        arguments.problemArgument = argument;
    }
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// How many characters of a subtag start at text: 1 to 8 letters (or, with
// digits, letters and digits), answered 0 when there are none or more than 8.
long subtagLength(const char* text, bool digits) {
    long length = 0;
    while (isAsciiLetter(text[length]) || (digits && isAsciiDigit(text[length]))) {
        // The ninth character ends the count with 0: "abcdefgh" gives 8, "abcdefghi" gives 0. The
        // terminator is neither letter nor digit, so the loop stops there at the latest.
        if (++length > 8) {
            return 0;
        }
    }
    return length;
}

// A device, a named pipe or a socket that is there (after its links) is
// written in place, by the name it has: a suffix would name another file.
bool namesAStream(const char* name) {
    struct stat status;
    return ::stat(name, &status) == 0 && (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ||
                                          S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}

void applyDefaults(const String& programName, VelorinArguments& arguments) {
    // The format has to be settled before the output name, whose suffix is taken from it.
    if (isEmpty(arguments.format)) {
        arguments.format = isEqual(programName.getChars(), TEX_PROGRAM_NAME) ? TEX_FORMAT : "html";
    }
    // The ending is compared without a dot: with the format "html", "page" becomes "page.html"
    // while "page.html" stays as it is.
    if (!isEmpty(arguments.out) && !CharString_endsWith(arguments.out, arguments.format) &&
        !namesAStream(arguments.out)) {
        FormattedString named("%s.%s", arguments.out, arguments.format);
        // The formatted text goes away with this block, so the record is given a copy of its own
        // to keep.
        arguments.takeOut(new_CharString(named.getChars()));
    }
    if (isEmpty(arguments.documentClass)) {
        arguments.documentClass = "article";
    }
}

} // namespace

// Works like basename without changing the path. For "/usr/bin/" the end moves from 9 to 8 and the
// start back to 5, giving "bin" with length 3. The result points into the path and is not
// terminated there, so callers must go by the length.
PathComponent lastPathComponentOf(const char* path) {
    long end = CharString_getLength(path);
    // Stops at 1 so that a path made of slashes keeps one of them: "//" leaves the end at 1, and
    // the answer is "/".
    while (end > 1 && path[end - 1] == '/') {
        --end;
    }
    long start = end;
    while (start > 0 && path[start - 1] != '/') {
        --start;
    }
    if (end == 0) {
        return PathComponent{".", 1};
    }
    if (start == end) {
        start = 0; // the root, written with one slash or more
    }
    return PathComponent{path + start, end - start};
}

// The caller owns the new string.
String* newLastPathComponent(const char* path) {
    const PathComponent last = lastPathComponentOf(path);
    return new String(last.start, 0, last.length);
}

// Checks the form only, not whether the language exists. "de-CH" passes as "de" and "CH"; "en-"
// fails on its empty second subtag, and "en_US" because the scan stops at the underscore. The
// first subtag may hold letters only, later ones digits too.
bool isLanguageTag(const char* text) {
    long length = subtagLength(text, false);
    if (length == 0) {
        return false;
    }
    text += length;
    while (*text == '-') {
        length = subtagLength(++text, true);
        if (length == 0) {
            return false;
        }
        text += length;
    }
    return *text == '\0';
}

// An empty text means that an option was not given. The language starts as null instead, so that
// an empty value after --lang is still checked and refused as a tag.
VelorinArguments::VelorinArguments()
    : out(""), style(""), format(""), documentClass(""), parameters(""), packages(""),
      language(nullptr), contentOnly(""), help(""), version(""), safe(""), quiet(""),
      problem(UsageProblem::NONE), problemArgument(""), ownedOut(nullptr) {}

VelorinArguments::~VelorinArguments() {
    free_CharString(ownedOut);
}

// Takes ownership of the text. Null stands for a failed allocation and is refused before anything
// changes, so the record keeps its former name.
void VelorinArguments::takeOut(char* text) {
    if (text == nullptr) {
        throw std::bad_alloc();
    }
    free_CharString(ownedOut);
    ownedOut = text;
    out = text;
}

// Meaningful once parseArguments has filled in the format; any value other than "tex" counts as
// HTML.
bool VelorinArguments::isTex() const {
    return isEqual(format, TEX_FORMAT);
}

bool VelorinArguments::isSafe() const {
    return isEqual(safe, VELORIN_SAFE_OPTION);
}

bool VelorinArguments::isQuiet() const {
    return !isEmpty(quiet);
}

// Answers false, with the record untouched, when there are no arguments. Mistakes do not stop the
// scan: the answer is still true, and the caller must look at the problem field.
bool parseArguments(int argc, const char* const* argv, Sequence<String>& files,
                    VelorinArguments& arguments) {
    if (argc <= 1) {
        return false;
    }
    const std::unique_ptr<String> programName(newLastPathComponent(argv[0]));
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (const Option* option = findOption(VALUE_OPTIONS, argument)) {
            if (i + 1 < argc) {
                // The next argument is taken whatever it looks like: "--out --quiet" names an
                // output "--quiet". When an option is repeated, the last value wins.
                arguments.*(option->field) = argv[++i];
            } else {
                noteProblem(arguments, UsageProblem::MISSING_VALUE, argument);
            }
        } else if (const Option* flag = findOption(FLAG_OPTIONS, argument)) {
            arguments.*(flag->field) = argument;
        } else {
            if (isUnknownOption(argument)) {
                noteProblem(arguments, UsageProblem::UNKNOWN_OPTION, argument);
            }
            files.addLast(new String(argument));
        }
    }
    // Checked after the scan, so only the last --lang counts, and a mistake noted during the scan
    // takes precedence.
    if (arguments.language != nullptr && !isLanguageTag(arguments.language)) {
        noteProblem(arguments, UsageProblem::INVALID_LANGUAGE_TAG, arguments.language);
    }
    // Comes last because defaults fill what the options left empty: started as velorin2tex with
    // "--out paper", the format becomes "tex" and the output "paper.tex".
    applyDefaults(*programName, arguments);
    return true;
}
