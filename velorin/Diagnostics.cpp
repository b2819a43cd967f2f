// The converter's messages; see Diagnostics.h.
#include "Diagnostics.h"

#include <cstdio>
#include <cstring>

#include <corvane.io/IO.h>

#include "VelorinArguments.h"

using corvane::io::IO;

namespace {

// A process started without a program name (argv[0] empty, or argc 0) still
// names itself in its messages.
const char* namedPath(const char* programPath) {
    // The null test comes first because the second test reads through the pointer.
    return programPath == nullptr || programPath[0] == '\0' ? "velorin2html" : programPath;
}

} // namespace

// The name is worked out once and owned by the object: for a program started as /opt/bin/conv,
// messages begin with "conv:". All flags start false, so a run that reports nothing ends with
// status 0.
Diagnostics::Diagnostics(const char* programPath)
    : program(newLastPathComponent(namedPath(programPath))), failed(false), failedToRead(false),
      misused(false) {}

Diagnostics::~Diagnostics() {
    delete program;
}

void Diagnostics::cannotReadInput(const char* name, int error) {
    IO::err()->printf("%s: cannot read input file '%s': %s\n", program->getChars(), name,
                      std::strerror(error));
    // failed makes the exit status 1; failedToRead is kept apart so that readFailed() can tell a
    // lost input from an output error.
    failed = true;
    failedToRead = true;
}

void Diagnostics::cannotReadStylesheet(const char* name, int error) {
    IO::err()->printf("%s: cannot read stylesheet '%s': %s\n", program->getChars(), name,
                      std::strerror(error));
    failed = true;
    failedToRead = true;
}

void Diagnostics::cannotWriteOutput(const char* name, int error) {
    IO::err()->printf("%s: cannot write output file '%s': %s\n", program->getChars(), name,
                      std::strerror(error));
    // failedToRead stays false, since nothing was wrong with an input.
    failed = true;
}

void Diagnostics::outputIsAnInput(const char* name) {
    IO::err()->printf("%s: cannot write output file '%s': it is one of the input files\n",
                      program->getChars(), name);
    failed = true;
}

void Diagnostics::errorWritingOutput() {
    IO::err()->printf("%s: error writing output\n", program->getChars());
    failed = true;
}

void Diagnostics::inputLineTooLong() {
    IO::err()->printf("%s: input line too long\n", program->getChars());
    failed = true;
}

// Being static, it sets no flag, so the caller has to supply the exit status. The component is a
// start and a length, written by that length without building a string or going through IO::err().
void Diagnostics::outOfMemory(const char* programPath) {
    const PathComponent program = lastPathComponentOf(namedPath(programPath));
    std::fflush(stderr);
    std::fwrite(program.start, 1, static_cast<std::size_t>(program.length), stderr);
    std::fputs(": out of memory\n", stderr);
    std::fflush(stderr);
}

void Diagnostics::unknownOption(const char* argument) {
    IO::err()->printf("%s: unknown option '%s'\n", program->getChars(), argument);
    usageError();
}

void Diagnostics::optionNeedsValue(const char* option) {
    IO::err()->printf("%s: option '%s' needs a value\n", program->getChars(), option);
    usageError();
}

void Diagnostics::invalidLanguageTag(const char* tag) {
    IO::err()->printf("%s: invalid language tag '%s'\n", program->getChars(), tag);
    usageError();
}

void Diagnostics::safeNeedsHtml() {
    IO::err()->printf("%s: option '%s' applies to HTML output only\n", program->getChars(),
                      VELORIN_SAFE_OPTION);
    usageError();
}

// Called after the specific message, so the hint comes second. It leaves failed alone, since
// exitStatus() looks at misused first.
void Diagnostics::usageError() {
    IO::err()->printf("Try '%s --help' for more information.\n", program->getChars());
    misused = true;
}

bool Diagnostics::readFailed() const {
    return failedToRead;
}

int Diagnostics::exitStatus() const {
    // Misuse outranks failure: with both flags set the answer is 2, not 1.
    if (misused) {
        return 2;
    }
    return failed ? 1 : 0;
}

// The text belongs to program, so it must not be used after this object is destroyed.
const char* Diagnostics::getProgramName() const {
    return program->getChars();
}
