// One run of the converter; see Command.h.
#include "Command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include <corvane.core/CharString.h>
#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/BufferedOutputStream.h>
#include <corvane.io/FileOutputStream.h>
#include <corvane.io/IO.h>
#include <corvane.io/PrintWriter.h>
#include <corvane.io/WholeInput.h>
#include <corvane/Environment.h>
#include <corvane/FormattedString.h>
#include <corvane/TextTooLongException.h>

#include "OutputFile.h"

using corvane::adt::std::Sequence;
using corvane::base::Environment;
using corvane::base::FormattedString;
using corvane::base::String;
using corvane::core::base::CharString_compare;
using corvane::exceptions::TextTooLongException;
using corvane::io::BufferedOutputStream;
using corvane::io::FileOutputStream;
using corvane::io::InputStream;
using corvane::io::IO;
using corvane::io::OutputStream;
using corvane::io::PrintWriter;
using corvane::io::WholeInput;
using corvane::io::exceptions::IOException;
using velorin::Conversion;
using velorin::Page;

namespace {

const char* const CONTENT_ONLY = "--content-only";
const char* const STANDARD_INPUT = "-";
const char* const INSTALLED_STYLESHEET = "%s/../share/css/velorin.css";
const char* const BUILD_TREE_STYLESHEET = "%s/../../resources/css/velorin.css";

bool isEqual(const char* first, const char* second) {
    return CharString_compare(first, second) == 0;
}

bool isEmpty(const char* text) {
    return isEqual(text, "");
}

// An error of the system that is a shortage of memory (the C library could
// not allocate a stream, say) ends the run as any other out of memory.
int unlessOutOfMemory(int error) {
    if (error == ENOMEM) {
        throw std::bad_alloc();
    }
    return error;
}

// Every input is read whole first and parsed from memory. A failed read
// ends the reading and is replayed where it happened, after the lines before
// it were parsed: the error number of the read, left by the whole input, is
// kept for the report across that parse.
template <class Parse> void parseKeepingReadError(Parse parse) {
    const int readError = errno;
    try {
        parse();
    } catch (IOException*) {
        errno = readError;
        throw;
    }
}

// The stylesheet's lines are taken from memory, not from the file a chunk at
// a time.
InputReader stylesheetReader(Page& page) {
    return [&page](InputStream& input, long long expectedSize) {
        const WholeInput whole(input, expectedSize);
        parseKeepingReadError([&page, &whole] {
            const std::unique_ptr<InputStream> bytes(whole.newStream());
            page.parseStyleSheet(*bytes);
        });
    };
}

// Both passes of the conversion read a document from its whole input; the
// warnings name it as the command line does, standard input "<stdin>".
InputReader documentReader(Conversion& conversion, const char* name) {
    const std::string shownName = isEqual(name, STANDARD_INPUT) ? "<stdin>" : name;
    return [&conversion, shownName](InputStream& input, long long expectedSize) {
        WholeInput* whole = new WholeInput(input, expectedSize);
        parseKeepingReadError(
            [&conversion, whole, &shownName] { conversion.parse(whole, shownName); });
    };
}

// Descriptor 1 is opened read-only: the document written to it then fails
// as it did on the closed descriptor.
void openClosedStandardDescriptors() {
    const int modes[] = {O_RDONLY, O_RDONLY, O_WRONLY};
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) < 0) {
            const int opened = ::open("/dev/null", modes[descriptor]);
            if (opened >= 0 && opened != descriptor) {
                ::dup2(opened, descriptor);
                ::close(opened);
            }
        }
    }
}

// The installed places count as empty when nothing is there or a directory
// is; false when the lookup goes on. The stylesheet read is one of the files
// the output may not replace.
bool loadStylesheetBeside(Page& page, const char* layout, const String& executableDirectory,
                          Diagnostics& diagnostics, std::vector<FileIdentity>& read) {
    FormattedString name(layout, executableDirectory.getChars());
    struct stat status;
    if (::stat(name.getChars(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return false;
    }
    if (const int error =
            unlessOutOfMemory(readInput(stylesheetReader(page), name.getChars(), false, read))) {
        diagnostics.cannotReadStylesheet(name.getChars(), error);
    }
    return true;
}

// The way of the page's blocks to the output. Standard error is collected
// (main.cpp); what it holds is written before each block, so that the two
// streams on one terminal or file come in the order they came in when each
// message was written at once: a message told before a block was handed on
// comes before it, one told after it after it.
class AfterStandardError : public OutputStream {
public:
    explicit AfterStandardError(OutputStream& below) : below(below) {}

    bool open() override { return below.open(); }
    void flush() const override { below.flush(); }
    using OutputStream::write;
    void write(unsigned char byte) const override {
        std::fflush(stderr);
        below.write(byte);
    }
    void write(const unsigned char* data, long offset, long length) const override {
        std::fflush(stderr);
        below.write(data, offset, length);
    }

private:
    OutputStream& below;
};

// The writers write the page into one collecting buffer, which hands it to
// the output in blocks of 64 KiB: few large writes instead of a small one
// for every tag and word. A write that fails shows in the output's system
// stream once the last block is handed on, by the flush here, where the
// callers ask for it.
void printThrough(Conversion& conversion, OutputStream& output, bool tex) {
    AfterStandardError afterMessages(output);
    BufferedOutputStream page(afterMessages);
    const std::unique_ptr<PrintWriter> writer(Page::newWriter(page, tex));
    if (tex) {
        conversion.printTex(*writer);
    } else {
        conversion.print(*writer);
    }
    writer->flush();
}

// The page reaches the output's system stream in blocks of 64 KiB from the
// collecting buffer of printThrough: a buffer of the system stream as well
// would take a part of each block first and so cut it into two writes.
// Called before anything is written to the stream.
void writeUnbuffered(std::FILE* stream) {
    std::setvbuf(stream, nullptr, _IONBF, 0);
}

void printToFile(Conversion& conversion, const char* out, bool tex, Diagnostics& diagnostics) {
    OutputFile file(out);
    int error = unlessOutOfMemory(file.open());
    if (error != 0) {
        diagnostics.cannotWriteOutput(out, error);
        return;
    }
    writeUnbuffered(file.stream());
    // Whatever passes through the printing first removes the temporary
    // file: the handler here makes sure the stack is unwound to it even when
    // nothing above catches.
    try {
        FileOutputStream output(static_cast<void*>(file.stream()));
        printThrough(conversion, output, tex);
    } catch (...) {
        file.discard();
        throw;
    }
    switch (file.commit(error)) {
    case OutputFile::Outcome::WRITTEN:
        break;
    case OutputFile::Outcome::WRITE_FAILED:
        diagnostics.errorWritingOutput();
        break;
    case OutputFile::Outcome::NOT_REPLACED:
        diagnostics.cannotWriteOutput(out, error);
        break;
    }
}

// IO::out writes to the process's standard output stream, so its error state
// tells whether the whole document got through.
void printToStandardOutput(Conversion& conversion, bool tex, Diagnostics& diagnostics) {
    writeUnbuffered(stdout);
    printThrough(conversion, *IO::out()->getOutputStream(), tex);
    IO::out()->flush();
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        diagnostics.errorWritingOutput();
    }
}

void reportUsageProblem(const VelorinArguments& arguments, Diagnostics& diagnostics) {
    switch (arguments.problem) {
    case UsageProblem::UNKNOWN_OPTION:
        diagnostics.unknownOption(arguments.problemArgument);
        break;
    case UsageProblem::MISSING_VALUE:
        diagnostics.optionNeedsValue(arguments.problemArgument);
        break;
    case UsageProblem::INVALID_LANGUAGE_TAG:
        diagnostics.invalidLanguageTag(arguments.problemArgument);
        break;
    case UsageProblem::NONE:
        if (arguments.isSafe() && arguments.isTex()) {
            diagnostics.safeNeedsHtml();
        }
        break;
    }
}

void runArguments(const VelorinArguments& arguments, const Sequence<String>& files,
                  const String& executableDirectory, Diagnostics& diagnostics) {
    if (!isEmpty(arguments.help)) {
        IO::out()->printf(VELORIN_HELP, diagnostics.getProgramName());
        return;
    }
    if (!isEmpty(arguments.version)) {
        IO::out()->printf("%s %s\n", diagnostics.getProgramName(), VELORIN_VERSION_TEXT);
        return;
    }
    reportUsageProblem(arguments, diagnostics);
    if (diagnostics.exitStatus() == 0 && !files.isEmpty()) {
        try {
            convertDocuments(arguments, files, executableDirectory, diagnostics);
        } catch (TextTooLongException* failure) {
            delete failure;
            diagnostics.inputLineTooLong();
        }
    }
}

int runCommandLine(int argc, const char* const* argv) {
    Environment::init(argc, argv);
    Diagnostics diagnostics(argc > 0 ? argv[0] : "");
    Sequence<String> files;
    const std::unique_ptr<String> executableDirectory(Environment::executableDirectory());
    VelorinArguments arguments;
    if (!parseArguments(argc, argv, files, arguments)) {
        IO::out()->print(VELORIN_USAGE);
    } else {
        runArguments(arguments, files, *executableDirectory, diagnostics);
    }
    return diagnostics.exitStatus();
}

} // namespace

void parseVelorinFiles(Conversion& conversion, const Sequence<String>& files,
                       Diagnostics& diagnostics, std::vector<FileIdentity>& read) {
    const long count = files.size();
    for (long rank = 0; rank < count; ++rank) {
        const char* name = files.get(rank)->getChars();
        const InputReader reader = documentReader(conversion, name);
        if (const int error =
                unlessOutOfMemory(readInput(reader, name, isEqual(name, STANDARD_INPUT), read))) {
            diagnostics.cannotReadInput(name, error);
        }
    }
}

void includeStylesheet(Page& page, const char* style, const String& executableDirectory,
                       Diagnostics& diagnostics, std::vector<FileIdentity>& read) {
    if (!isEmpty(style)) {
        if (const int error =
                unlessOutOfMemory(readInput(stylesheetReader(page), style, false, read))) {
            diagnostics.cannotReadStylesheet(style, error);
        }
        return;
    }
    if (!loadStylesheetBeside(page, INSTALLED_STYLESHEET, executableDirectory, diagnostics, read)) {
        loadStylesheetBeside(page, BUILD_TREE_STYLESHEET, executableDirectory, diagnostics, read);
    }
}

void printPageTo(Conversion& conversion, const char* out, const char* format,
                 Diagnostics& diagnostics) {
    const bool tex = isEqual(format, "tex");
    const FileSizeSignalIgnored pastTheLimitIsAnError;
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
    const bool contentOnly = isEqual(arguments.contentOnly, CONTENT_ONLY);
    Conversion conversion(documentClass, parameters, packages, contentOnly);
    conversion.getPage().setSafe(arguments.isSafe());
    conversion.setQuiet(arguments.isQuiet());
    if (arguments.language != nullptr) {
        conversion.getPage().setLanguage(String(arguments.language));
    }
    std::vector<FileIdentity> read;
    parseVelorinFiles(conversion, files, diagnostics, read);
    includeStylesheet(conversion.getPage(), arguments.style, executableDirectory, diagnostics,
                      read);
    if (diagnostics.readFailed()) {
        return;
    }
    if (!isEmpty(arguments.out) && isOneOf(arguments.out, read)) {
        diagnostics.outputIsAnInput(arguments.out);
        return;
    }
    printPageTo(conversion, arguments.out, arguments.format, diagnostics);
}

int runVelorinCommand(int argc, const char* const* argv) {
    openClosedStandardDescriptors();
    try {
        return runCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        Diagnostics::outOfMemory(argc > 0 && argv[0] != nullptr ? argv[0] : "");
        return 1;
    }
}
