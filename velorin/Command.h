// Command: one run of the converter, from the argument vector to the exit
// status, and the steps of the conversion it strings together.
//
// The run: the command line is scanned; --help and --version are answered
// first; a usage error is reported (status 2) before anything is read; then
// every input file is read whole into memory and passed over once for its
// references (the first pass of a Conversion), and the stylesheet is loaded.
// When any of them could not be read, nothing is written and the status is
// 1. Otherwise the second pass prints the document block by block, to
// standard output or to the --out file, which is replaced whole or not at
// all (see OutputFile.h) and never is one of the files just read, the
// stylesheet included.
//
// The steps report through a Diagnostics object. Nothing here throws of its
// own; an exception from below (out of memory) passes through, and when it
// passes through the printing, the --out target is left as it was.
#ifndef VELORIN_COMMAND_COMMAND_H
#define VELORIN_COMMAND_COMMAND_H

#include <vector>

#include <corvane.adt.std/Sequence.h>
#include <corvane/String.h>
#include <velorin/Conversion.h>
#include <velorin/Page.h>

#include "Diagnostics.h"
#include "InputFile.h"
#include "VelorinArguments.h"

// The whole command: answers the exit status (0, 1 or 2) instead of ending
// the process. Out of memory anywhere in the run (::std::bad_alloc, which
// every layer below turns a failed allocation into) ends it with
// "PROG: out of memory" and status 1; an --out file is then left as it was. Descriptors 0, 1 and 2
// that are closed are opened on /dev/null first, so that no file of the run takes their place (1
// read-only, so that the document written there fails as on a closed descriptor).
int runVelorinCommand(int argc, const char* const* argv);

// Reads every input file, in order, into the conversion and runs its first
// pass ("-" reads standard input). A file that cannot be read, before or
// while it is parsed, is reported; the others are still parsed. The identity
// of every named file that opened is added to `read`.
void parseVelorinFiles(velorin::Conversion& conversion,
                       const corvane::adt::std::Sequence<corvane::base::String>& files,
                       Diagnostics& diagnostics, std::vector<FileIdentity>& read);

// Loads the stylesheet named by `style`, or else the first of the installed
// and the build-tree stylesheet beside the executable that is there and is
// no directory; one of those that cannot be read is reported and ends the
// lookup. The identity of the stylesheet that opened is added to `read`.
void includeStylesheet(velorin::Page& page, const char* style,
                       const corvane::base::String& executableDirectory, Diagnostics& diagnostics,
                       std::vector<FileIdentity>& read);

// Prints the document as LaTeX when format is "tex", else as HTML, to the
// file `out` or, when out is empty, to standard output: the conversion's
// second pass, run once. A write past the limit of the file size is a
// failing write, not the end of the process.
void printPageTo(velorin::Conversion& conversion, const char* out, const char* format,
                 Diagnostics& diagnostics);

// The whole conversion after the command line: builds one conversion from
// the settings, reads every input file into it, loads the stylesheet and
// prints the document, unless a read failed or --out names one of the files
// read.
void convertDocuments(const VelorinArguments& arguments,
                      const corvane::adt::std::Sequence<corvane::base::String>& files,
                      const corvane::base::String& executableDirectory, Diagnostics& diagnostics);

#endif
