// VelorinArguments: the settings of one run of the converter, and the scan
// of the command line that fills them.
//
// The record borrows every text it holds: each field points at an element of
// the argument vector or at a literal, except `out` after the format suffix
// was appended; that one text is owned by the record and released with it.
// The suffix is appended to an `out` that does not end with the format,
// unless it names an existing device, named pipe or socket (links followed),
// which keeps its name.
//
// The scan never fails: an argument it cannot take (an unknown option, a
// value option without its value) is recorded as the record's usage problem,
// the first one in argument order, and the scan goes on, so that --help and
// --version further on are still seen. Nothing here throws.
#ifndef VELORIN_COMMAND_VELORINARGUMENTS_H
#define VELORIN_COMMAND_VELORINARGUMENTS_H

#include <corvane.adt.std/Sequence.h>
#include <corvane/String.h>

// What keeps a command line from being run.
enum class UsageProblem {
    NONE,
    // An argument that begins with "-", is not "-", is no option and names
    // no existing file.
    UNKNOWN_OPTION,
    // A value-taking option as the last argument.
    MISSING_VALUE,
    // A --lang value that is no language tag (isLanguageTag), judged after
    // the whole scan on the value the last --lang gave, and only when the
    // arguments themselves hold no problem.
    INVALID_LANGUAGE_TAG,
};

struct VelorinArguments {
    const char* out;
    const char* style;
    const char* format;
    const char* documentClass;
    const char* parameters;
    const char* packages;
    // The --lang value, null when no --lang was given (the page's language is
    // then "en", and the LaTeX preamble loads no language).
    const char* language;
    const char* contentOnly;
    // Set like contentOnly, to the flag's own text, by "--help" and
    // "--version": the run then prints the help or the version and converts
    // nothing; and by "--safe", which escapes the document text of an HTML
    // page; and by "--quiet", which leaves the warnings out.
    const char* help;
    const char* version;
    const char* safe;
    const char* quiet;
    // The first problem of the command line and the argument it lies in
    // (the unknown option, the option without its value, or the invalid
    // language tag); "" with NONE.
    UsageProblem problem;
    const char* problemArgument;

    VelorinArguments();
    ~VelorinArguments();
    VelorinArguments(const VelorinArguments&) = delete;
    VelorinArguments& operator=(const VelorinArguments&) = delete;

    // Points `out` at a new text the record owns, releasing an earlier one;
    // a null text (out of memory) throws std::bad_alloc and changes nothing.
    void takeOut(char* text);
    // True when the output is LaTeX (the format is "tex").
    bool isTex() const;
    // True when --safe was given.
    bool isSafe() const;
    // True when --quiet was given.
    bool isQuiet() const;

private:
    char* ownedOut;
};

// The usage text, printed without a line end after it when the command line
// holds no argument.
extern const char* const VELORIN_USAGE;
// The text of --help, a format with the program's name as its only "%s".
extern const char* const VELORIN_HELP;
// The program's version, from the build.
extern const char* const VELORIN_VERSION_TEXT;
// The name of the flag that escapes document text.
extern const char* const VELORIN_SAFE_OPTION;

// Whether text is a language tag as --lang takes it: 1 to 8 ASCII letters,
// then any number of "-" each followed by 1 to 8 ASCII letters or digits
// ("en", "de-CH", "zh-Hant-TW").
bool isLanguageTag(const char* text);

// Fills `files` (new Strings, owned by the sequence, in command-line order)
// and `arguments`. Answers false, touching nothing, when argv holds no
// argument after the program name. An argument "-" is an input name (standard
// input). Whether an argument that looks like an option names an existing
// file, and what kind of file --out names, is asked of the file system,
// relative to the working directory.
bool parseArguments(int argc, const char* const* argv,
                    corvane::adt::std::Sequence<corvane::base::String>& files,
                    VelorinArguments& arguments);

// Where the last component of path lies, as the platform's basename finds it
// ("." for an empty path, "/" for the root): `length` bytes from `start`,
// found in place, without allocating.
struct PathComponent {
    const char* start;
    long length;
};
PathComponent lastPathComponentOf(const char* path);

// The last component of path as a new String; the caller deletes it.
corvane::base::String* newLastPathComponent(const char* path);

#endif
