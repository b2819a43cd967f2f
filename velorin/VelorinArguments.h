// VelorinArguments: the settings of one run of the converter, and the steps of
// the run that main() strings together.
//
// The record borrows every text it holds: each field points at an element of
// the argument vector or at a literal, except `out` after the format suffix
// was appended; that one text is owned by the record and released with it.
//
// The run steps report what went wrong through a Diagnostics object, which
// writes the fixed messages on standard error and remembers that the run
// failed; nothing here throws.
#ifndef VELORIN_COMMAND_VELORINARGUMENTS_H
#define VELORIN_COMMAND_VELORINARGUMENTS_H

#include <corvane.adt.std/Sequence.h>
#include <corvane/String.h>
#include <velorin/Conversion.h>
#include <velorin/Page.h>

struct VelorinArguments {
    const char* out;
    const char* style;
    const char* format;
    const char* documentClass;
    const char* parameters;
    const char* packages;
    const char* contentOnly;
    // Set like contentOnly, to the flag's own text, by "--help" and
    // "--version": the run then prints the usage text or the version and
    // converts nothing.
    const char* help;
    const char* version;

    VelorinArguments();
    ~VelorinArguments();
    VelorinArguments(const VelorinArguments&) = delete;
    VelorinArguments& operator=(const VelorinArguments&) = delete;

    // Points `out` at a new text the record owns, releasing an earlier one.
    void takeOut(char* text);

private:
    char* ownedOut;
};

// The usage text, printed without a line end after it (and with one after it
// for --help).
extern const char* const VELORIN_USAGE;
// The program's version, from the build.
extern const char* const VELORIN_VERSION_TEXT;

// Fills `files` (new Strings, owned by the sequence, in command-line order)
// and `arguments`. Answers false, touching nothing, when argv holds no
// argument after the program name.
bool parseArguments(int argc, const char* const* argv,
                    corvane::adt::std::Sequence<corvane::base::String>& files,
                    VelorinArguments& arguments);

// The program's name for messages and the record of whether the run failed.
class Diagnostics {
public:
    // programPath: the program's path as started (argv[0]); its last
    // component names the program in every message.
    explicit Diagnostics(const char* programPath);
    ~Diagnostics();
    Diagnostics(const Diagnostics&) = delete;
    Diagnostics& operator=(const Diagnostics&) = delete;

    void cannotReadInput(const char* name);
    void cannotReadStylesheet(const char* name);
    void cannotWriteOutput(const char* name);
    void errorWritingOutput();

    // 1 once anything was reported, else 0.
    int exitStatus() const;
    // The last component of the program's path; borrowed.
    const char* getProgramName() const;

private:
    corvane::base::String* program;
    bool failed;
};

// Reads every input file whole, in order, and runs the conversion's first
// pass over it. A file that cannot be read, before or while it is parsed, is
// reported and skipped.
void parseVelorinFiles(velorin::Conversion& conversion,
                       const corvane::adt::std::Sequence<corvane::base::String>& files,
                       Diagnostics& diagnostics);

// Loads the stylesheet named by `style`, or else the first readable one of
// the installed and the build-tree stylesheet beside the executable.
void includeStylesheet(velorin::Page& page, const char* style,
                       const corvane::base::String& executableDirectory,
                       Diagnostics& diagnostics);

// Prints the document as LaTeX when format is "tex", else as HTML, to the
// file `out` or, when out is empty, to standard output: the conversion's
// second pass, once.
void printPageTo(velorin::Conversion& conversion, const char* out, const char* format,
                 Diagnostics& diagnostics);

// The whole conversion after the command line: builds the conversion from
// the settings, reads and parses every input file, loads the stylesheet and
// prints the document. An --out that names one of the input files is refused
// (reported, nothing written), since opening it for writing would destroy
// that input.
void convertDocuments(const VelorinArguments& arguments,
                      const corvane::adt::std::Sequence<corvane::base::String>& files,
                      const corvane::base::String& executableDirectory, Diagnostics& diagnostics);

#endif
