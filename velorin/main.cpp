// velorin2html: converts Velorin documents into one HTML page or, started as
// velorin2tex or with --format tex, into one LaTeX document.
//
// The run: parse the command line, read every input file whole and take its
// references in a first pass, load the stylesheet, then parse the inputs again
// and print each block as soon as it is complete. Files that cannot be read
// and output that cannot be written are reported on standard error and make
// the exit status 1; the document is still printed from whatever could be
// read.
#include "VelorinArguments.h"

#include <libgen.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <vector>

#include <corvane.core/CharString.h>
#include <corvane.io/File.h>
#include <corvane.io/FileInputStream.h>
#include <corvane.io/FileOutputStream.h>
#include <corvane.io/HTMLWriter.h>
#include <corvane.io/IO.h>
#include <corvane.io/PrintWriter.h>
#include <corvane.io/WholeInput.h>
#include <corvane/Environment.h>
#include <corvane/Exception.h>
#include <corvane/FormattedString.h>
#include <velorin/Conversion.h>

using corvane::Exception;
using corvane::adt::std::Sequence;
using corvane::base::Environment;
using corvane::base::FormattedString;
using corvane::base::String;
using corvane::core::base::CharString_compare;
using corvane::core::base::CharString_endsWith;
using corvane::core::base::CharString_getLength;
using corvane::core::base::free_CharString;
using corvane::core::base::new_CharString;
using corvane::io::File;
using corvane::io::FileInputStream;
using corvane::io::FileOutputStream;
using corvane::io::HTMLWriter;
using corvane::io::IO;
using corvane::io::OutputStream;
using corvane::io::PrintWriter;
using corvane::io::WholeInput;
using velorin::Conversion;
using velorin::Page;

const char* const VELORIN_USAGE =
    "Usage: velorin2html\n"
    "\t [--content-only]\n"
    "\t [--format \"html\" | \"tex\"]\n"
    "\t [--class \"article\" | \"report\"]\n"
    "\t [--parameters twocolumn,A4]\n"
    "\t [--packages moreverb,graphicx,epstopdf]\n"
    "\t [--out OUTPUT_FILE] <Velorin File> ...";

const char* const VELORIN_VERSION_TEXT = VELORIN_VERSION;

namespace {

const char* const CONTENT_ONLY = "--content-only";
const char* const HELP = "--help";
const char* const VERSION = "--version";
const char* const TEX_PROGRAM_NAME = "velorin2tex";
const char* const INSTALLED_STYLESHEET = "%s/../share/css/velorin.css";
const char* const BUILD_TREE_STYLESHEET = "%s/../../resources/css/velorin.css";

// An option and the record field it sets.
struct Option {
    const char* name;
    const char* VelorinArguments::*field;
};

const Option VALUE_OPTIONS[] = {
    {"--style", &VelorinArguments::style},
    {"--format", &VelorinArguments::format},
    {"--out", &VelorinArguments::out},
    {"--class", &VelorinArguments::documentClass},
    {"--parameters", &VelorinArguments::parameters},
    {"--packages", &VelorinArguments::packages},
};

// Flags take no value; the field is set to the flag's own text.
const Option FLAG_OPTIONS[] = {
    {CONTENT_ONLY, &VelorinArguments::contentOnly},
    {HELP, &VelorinArguments::help},
    {VERSION, &VelorinArguments::version},
};

bool isEqual(const char* first, const char* second) {
    return CharString_compare(first, second) == 0;
}

bool isEmpty(const char* text) {
    return isEqual(text, "");
}

// The last component of path as the platform's basename gives it; a new
// String, the caller deletes it. basename may write into its argument, so it
// works on a copy.
String* newLastPathComponent(const char* path) {
    std::vector<char> copy(path, path + CharString_getLength(path) + 1);
    return new String(::basename(copy.data()));
}

template <std::size_t N>
const Option* findOption(const Option (&options)[N], const char* argument) {
    for (const Option& option : options) {
        if (isEqual(argument, option.name)) {
            return &option;
        }
    }
    return nullptr;
}

void applyDefaults(const String& programName, VelorinArguments& arguments) {
    if (isEmpty(arguments.format)) {
        arguments.format = isEqual(programName.getChars(), TEX_PROGRAM_NAME) ? "tex" : "html";
    }
    if (!isEmpty(arguments.out) && !CharString_endsWith(arguments.out, arguments.format)) {
        FormattedString named("%s.%s", arguments.out, arguments.format);
        arguments.takeOut(new_CharString(named.getChars()));
    }
    if (isEmpty(arguments.documentClass)) {
        arguments.documentClass = "article";
    }
}

// Loads the stylesheet file `name` into the page; false when it cannot be
// read, before or while loading (a directory opens but fails to read). A
// failed load leaves the page's stylesheet as it was.
bool loadStylesheet(Page& page, const char* name) {
    File file(name);
    if (!file.exists()) {
        return false;
    }
    FileInputStream input(file);
    try {
        page.parseStyleSheet(input);
    } catch (Exception* failure) {
        delete failure;
        return false;
    }
    return true;
}

bool loadStylesheetBeside(Page& page, const char* layout, const String& executableDirectory) {
    FormattedString name(layout, executableDirectory.getChars());
    return loadStylesheet(page, name.getChars());
}

// The file is read whole once; both passes of the conversion read it from
// memory.
void parseVelorinFile(Conversion& conversion, const String& name, Diagnostics& diagnostics) {
    File file(name.getChars());
    if (!file.exists()) {
        diagnostics.cannotReadInput(name.getChars());
        return;
    }
    FileInputStream input(file);
    try {
        conversion.parse(new WholeInput(input));
    } catch (Exception* failure) {
        delete failure;
        diagnostics.cannotReadInput(name.getChars());
    }
}

void printThrough(Conversion& conversion, OutputStream& output, bool tex) {
    if (tex) {
        PrintWriter writer(output);
        conversion.printTex(writer);
    } else {
        HTMLWriter writer(output);
        conversion.print(writer);
    }
}

// The file is opened here rather than through File::open because the object
// layer reports no write error; owning the system stream lets the run check
// it after the last byte and when closing.
void printToFile(Conversion& conversion, const char* out, bool tex, Diagnostics& diagnostics) {
    std::FILE* stream = std::fopen(out, "w");
    if (stream == nullptr) {
        diagnostics.cannotWriteOutput(out);
        return;
    }
    {
        FileOutputStream output(static_cast<void*>(stream));
        printThrough(conversion, output, tex);
    }
    bool written = std::fflush(stream) == 0 && std::ferror(stream) == 0;
    written = std::fclose(stream) == 0 && written;
    if (!written) {
        diagnostics.errorWritingOutput();
    }
}

// IO::out writes to the process's standard output stream, so its error state
// tells whether the whole document got through.
void printToStandardOutput(Conversion& conversion, bool tex, Diagnostics& diagnostics) {
    printThrough(conversion, *IO::out()->getOutputStream(), tex);
    IO::out()->flush();
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        diagnostics.errorWritingOutput();
    }
}

// True when `out` exists and is one of the input files, under any of its
// names or links. The output is opened for writing after all input was
// read, so writing it would destroy that input.
bool isInputFile(const char* out, const Sequence<String>& files) {
    struct stat output;
    if (::stat(out, &output) != 0) {
        return false;
    }
    const long count = files.size();
    for (long rank = 0; rank < count; ++rank) {
        struct stat input;
        if (::stat(files.get(rank)->getChars(), &input) == 0 && input.st_dev == output.st_dev &&
            input.st_ino == output.st_ino) {
            return true;
        }
    }
    return false;
}

} // namespace

VelorinArguments::VelorinArguments()
    : out(""), style(""), format(""), documentClass(""), parameters(""), packages(""),
      contentOnly(""), help(""), version(""), ownedOut(nullptr) {}

VelorinArguments::~VelorinArguments() {
    free_CharString(ownedOut);
}

void VelorinArguments::takeOut(char* text) {
    free_CharString(ownedOut);
    ownedOut = text;
    out = text;
}

bool parseArguments(int argc, const char* const* argv, Sequence<String>& files,
                    VelorinArguments& arguments) {
    if (argc <= 1) {
        return false;
    }
    String* programName = newLastPathComponent(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (const Option* option = findOption(VALUE_OPTIONS, argument)) {
            if (i + 1 < argc) {
                arguments.*(option->field) = argv[++i];
            }
        } else if (const Option* flag = findOption(FLAG_OPTIONS, argument)) {
            arguments.*(flag->field) = argument;
        } else {
            files.addLast(new String(argument));
        }
    }
    applyDefaults(*programName, arguments);
    delete programName;
    return true;
}

Diagnostics::Diagnostics(const char* programPath)
    : program(newLastPathComponent(programPath)), failed(false) {}

Diagnostics::~Diagnostics() {
    delete program;
}

void Diagnostics::cannotReadInput(const char* name) {
    IO::err()->printf("%s: cannot read input file '%s'\n", program->getChars(), name);
    failed = true;
}

void Diagnostics::cannotReadStylesheet(const char* name) {
    IO::err()->printf("%s: cannot read stylesheet '%s'\n", program->getChars(), name);
    failed = true;
}

void Diagnostics::cannotWriteOutput(const char* name) {
    IO::err()->printf("%s: cannot write output file '%s'\n", program->getChars(), name);
    failed = true;
}

void Diagnostics::errorWritingOutput() {
    IO::err()->printf("%s: error writing output\n", program->getChars());
    failed = true;
}

int Diagnostics::exitStatus() const {
    return failed ? 1 : 0;
}

const char* Diagnostics::getProgramName() const {
    return program->getChars();
}

void parseVelorinFiles(Conversion& conversion, const Sequence<String>& files, Diagnostics& diagnostics) {
    const long count = files.size();
    for (long rank = 0; rank < count; ++rank) {
        parseVelorinFile(conversion, *files.get(rank), diagnostics);
    }
}

void includeStylesheet(Page& page, const char* style, const String& executableDirectory,
                       Diagnostics& diagnostics) {
    if (!isEmpty(style)) {
        if (!loadStylesheet(page, style)) {
            diagnostics.cannotReadStylesheet(style);
        }
        return;
    }
    if (!loadStylesheetBeside(page, INSTALLED_STYLESHEET, executableDirectory)) {
        loadStylesheetBeside(page, BUILD_TREE_STYLESHEET, executableDirectory);
    }
}

void printPageTo(Conversion& conversion, const char* out, const char* format,
                 Diagnostics& diagnostics) {
    bool tex = isEqual(format, "tex");
    if (!isEmpty(out)) {
        printToFile(conversion, out, tex, diagnostics);
    } else {
        printToStandardOutput(conversion, tex, diagnostics);
    }
}

void convertDocuments(const VelorinArguments& arguments, const Sequence<String>& files,
                      const String& executableDirectory, Diagnostics& diagnostics) {
    String documentClass(arguments.documentClass);
    String parameters(arguments.parameters);
    String packages(arguments.packages);
    bool contentOnly = isEqual(arguments.contentOnly, CONTENT_ONLY);
    Conversion conversion(documentClass, parameters, packages, contentOnly);
    parseVelorinFiles(conversion, files, diagnostics);
    includeStylesheet(conversion.getPage(), arguments.style, executableDirectory, diagnostics);
    if (!isEmpty(arguments.out) && isInputFile(arguments.out, files)) {
        diagnostics.cannotWriteOutput(arguments.out);
        return;
    }
    printPageTo(conversion, arguments.out, arguments.format, diagnostics);
}

#ifndef VELORIN2HTML_NO_MAIN
int main(int argc, char** argv) {
    Environment::init(argc, argv);
    Sequence<String>* files = new Sequence<String>();
    String* executableDirectory = Environment::executableDirectory();
    Diagnostics diagnostics(argc > 0 ? argv[0] : "");
    {
        VelorinArguments arguments;
        if (!parseArguments(argc, argv, *files, arguments)) {
            IO::out()->print(VELORIN_USAGE);
        } else if (!isEmpty(arguments.help)) {
            IO::out()->println(VELORIN_USAGE);
        } else if (!isEmpty(arguments.version)) {
            IO::out()->printf("%s %s\n", diagnostics.getProgramName(), VELORIN_VERSION_TEXT);
        } else if (!files->isEmpty()) {
            convertDocuments(arguments, *files, *executableDirectory, diagnostics);
        }
    }
    delete executableDirectory;
    delete files;
    return diagnostics.exitStatus();
}
#endif
