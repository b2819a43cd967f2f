// Fuzz target: the whole command, run in this process on what the input
// makes of it: the name it is started under, its arguments, the documents
// and stylesheet it may read, its standard input and the state of its
// standard descriptors. The run takes place in a scratch folder laid out
// afresh for it (CommandScratch), and must answer an exit status of 0, 1 or
// 2, give back every counted allocation and every object, and leave no
// temporary file anywhere in the folder.
//
// Input layout:
//   byte 0  settings
//     bit 0   no argument vector at all (argc 0)
//     bit 1   standard input is a folder    bit 2  standard input is closed
//     bit 3   standard output is /dev/full  bit 4  standard output is closed
//   byte 1  the number of arguments after the program name, modulo 17
//   then fields ended by a zero byte (the end of the input ends the last):
//   the program name, the arguments, a.vel, b.vel and standard input; the
//   bytes after those are the stylesheet (s.css and the installed one).
//
// Any text is an argument, but none names a file outside the scratch folder:
// a name that starts with '/' is taken inside the working folder (the
// absolute form of a name of it), and a ".." component stands for ".". The
// one ".." the command can still form, where it appends the format to the
// --out value ("--out ./ --format ./x" names ../x), stays inside the scratch
// root, one level up from the working folder. The names of the output
// file's temporary files are the command's own: "velorin-" in an argument
// is taken as "velorin_", so that no output asked for (not even one that
// the format completes, as in "--out ./ --format velorin-x") is mistaken
// for a temporary file left behind.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <corvane.io/IO.h>
#include <corvane/Object.h>
#include <corvane/String.h>

#include "CommandScratch.h"
#include "FuzzSupport.h"

// An empty program name and a run without any argument vector are
// generated. Built with -DVELORIN_FUZZ_EMPTY_PROGRAM_NAMES=0 the target
// leaves them out: an empty program name is started as "velorin2html" and
// settings bit 0 is ignored.
#ifndef VELORIN_FUZZ_EMPTY_PROGRAM_NAMES
#define VELORIN_FUZZ_EMPTY_PROGRAM_NAMES 1
#endif

namespace {

const bool EMPTY_PROGRAM_NAMES = VELORIN_FUZZ_EMPTY_PROGRAM_NAMES != 0;
const std::size_t MOST_ARGUMENTS = 16;
const char* const TEMPORARY_PREFIX = ".velorin-";
const std::string RESERVED = "velorin-";

CommandScratch* scratch = nullptr;

// Reads the zero-ended fields of the input, in order.
class Fields {
public:
    Fields(const std::uint8_t* data, std::size_t size)
        : text(reinterpret_cast<const char*>(data), size), at(0) {}

    std::string next() {
        const std::size_t end = text.find('\0', at);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        std::string field = text.substr(at, stop - at);
        at = stop == text.size() ? stop : stop + 1;
        return field;
    }

    std::string rest() const { return text.substr(at); }

private:
    std::string text;
    std::size_t at;
};

// The text as an argument that names nothing outside the scratch folder.
std::string confined(const std::string& text, const std::string& folder) {
    std::string kept;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t slash = text.find('/', start);
        if (slash == std::string::npos) {
            slash = text.size();
        }
        const std::string component = text.substr(start, slash - start);
        kept += component == ".." ? "." : component;
        if (slash < text.size()) {
            kept += '/';
        }
        start = slash + 1;
    }
    for (std::size_t at = kept.find(RESERVED); at != std::string::npos;
         at = kept.find(RESERVED, at)) {
        kept[at + RESERVED.size() - 1] = '_';
    }
    if (!kept.empty() && kept[0] == '/') {
        return folder + kept;
    }
    return kept;
}

bool isTemporaryFile(const std::string& relative) {
    const std::size_t slash = relative.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::string prefix = TEMPORARY_PREFIX;
    return relative.compare(start, prefix.size(), prefix) == 0;
}

// Every run makes and removes some twenty files and folders: in memory
// (/dev/shm, where the system has it) that costs a third of what it costs on
// a disk.
std::string scratchBase() {
    struct stat status;
    if (::stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) &&
        ::access("/dev/shm", W_OK | X_OK) == 0) {
        return "/dev/shm";
    }
    return CommandScratch::temporaryFolder();
}

void prepareOnce() {
    if (scratch != nullptr) {
        return;
    }
    scratch = new CommandScratch(scratchBase());
    std::atexit([] {
        delete scratch;
        scratch = nullptr;
    });
    // The process-wide objects, made before the first balance is taken; the
    // objects are counted from here on.
    corvane::io::IO::in();
    corvane::io::IO::out();
    corvane::io::IO::err();
    corvane::base::String::emptyString();
    corvane::Object::startTest();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepareOnce();
    const std::uint8_t settings = size > 0 ? data[0] : 0;
    const std::size_t count = (size > 1 ? data[1] : 0) % (MOST_ARGUMENTS + 1);
    Fields fields(data + (size < 2 ? size : 2), size < 2 ? 0 : size - 2);

    std::vector<std::string> arguments;
    std::string program = confined(fields.next(), scratch->folder());
    if (program.empty() && !EMPTY_PROGRAM_NAMES) {
        program = "velorin2html";
    }
    arguments.push_back(program);
    for (std::size_t i = 0; i < count; ++i) {
        arguments.push_back(confined(fields.next(), scratch->folder()));
    }
    CommandFiles files;
    files.first = fields.next();
    files.second = fields.next();
    files.standardInput = fields.next();
    files.styleSheet = fields.rest();

    std::vector<const char*> argv;
    const bool noVector = EMPTY_PROGRAM_NAMES && (settings & 0x01) != 0;
    if (!noVector) {
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
    }
    argv.push_back(nullptr);
    const StandardInput input = (settings & 0x02) != 0   ? StandardInput::FOLDER
                                : (settings & 0x04) != 0 ? StandardInput::CLOSED
                                                         : StandardInput::FILE_OF_TEXT;
    const StandardOutput output = (settings & 0x08) != 0   ? StandardOutput::FULL_DEVICE
                                  : (settings & 0x10) != 0 ? StandardOutput::CLOSED
                                                           : StandardOutput::NOWHERE;

    scratch->prepare(files);
    int status;
    {
        const std::int64_t objects = corvane::Object::getObjectCount();
        CountedBalance balance;
        status = scratch->run(static_cast<int>(argv.size() - 1), argv.data(), input, output);
        fuzzCheck(corvane::Object::getObjectCount() == objects,
                  "every object of the run is destroyed");
    }
    fuzzCheck(status == 0 || status == 1 || status == 2, "the exit status is 0, 1 or 2");
    for (const std::string& removed : scratch->clear()) {
        fuzzCheck(!isTemporaryFile(removed), "no temporary file is left");
    }
    return 0;
}
