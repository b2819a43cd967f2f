// Fuzz target: the whole command on random argument vectors. Each input byte
// picks one argument from a small set of options, values and names of files
// that a fixed folder holds (documents, a stylesheet, a folder, a link, a
// name where nothing is); the command runs in this process
// and must answer an exit status of 0, 1 or 2, give back every counted
// allocation and leave no temporary file. Files the run writes are removed
// after it, so that every run starts from the same folder.
//
// Input layout: one byte per argument; bit 7 of the first byte chooses the
// program name (velorin2html or velorin2tex).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <corvane.io/IO.h>
#include <corvane/String.h>
#include <velorin/RunState.h>

#include "Command.h"
#include "FuzzSupport.h"

namespace {

// Taken as they are.
const char* const OPTIONS[] = {
    "--style", "--format", "--out",     "--class", "--parameters", "--packages", "--content-only",
    "--safe",  "--help",   "--version", "-",       "--",           "--frob",     "-x",
    "tex",     "html",     "report",
};
// Taken inside the folder, so that the run needs no working directory of its
// own (libFuzzer's corpus paths may be relative to it).
const char* const NAMES[] = {
    "a.vel", "b.vel", "s.css",     "folder",      "link.vel",     "missing.vel",
    "-",     "page",  "page.html", "folder/page", "missing/page", "-x",
};
const std::size_t MOST_ARGUMENTS = 16;

std::string folder;
std::set<std::string> fixture;
std::vector<std::string> words;

void write(const std::string& name, const std::string& text) {
    std::ofstream(folder + "/" + name, std::ios::binary) << text;
}

std::set<std::string> entries() {
    std::set<std::string> names;
    if (DIR* directory = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            names.insert(entry->d_name);
        }
        ::closedir(directory);
    }
    return names;
}

// The fixed folder, made once and made the working directory, so that an
// output name the arguments happen to form (`--out --frob` writes
// --frob.html) lands in it and is removed after the run; standard input and
// output are set aside so that "-" reads nothing and the documents go
// nowhere.
void prepareOnce() {
    if (!folder.empty()) {
        return;
    }
    char pattern[] = "/tmp/velorin-fuzz-command-XXXXXX";
    fuzzCheck(::mkdtemp(pattern) != nullptr, "a temporary folder is made");
    folder = pattern;
    fuzzCheck(::chdir(pattern) == 0, "the temporary folder is the working directory");
    write("a.vel", "-Title\n.Heading\ntext with /emphasis/ [key]\n\n[key] an entry\n");
    write("b.vel", "o item\n~html\n<b>raw</b>\n~\n");
    write("s.css", "p { color: red; }\n");
    write("-", "from the file named dash\n");
    ::mkdir((folder + "/folder").c_str(), 0700);
    ::symlink("a.vel", (folder + "/link.vel").c_str());
    write("-x", "a file whose name looks like an option\n");
    words.assign(std::begin(OPTIONS), std::end(OPTIONS));
    for (const char* name : NAMES) {
        words.push_back(folder + "/" + name);
    }
    const int nothing = ::open("/dev/null", O_RDWR);
    ::dup2(nothing, 0);
    ::dup2(nothing, 1);
    ::close(nothing);
    fixture = entries();
    // The process-wide objects, made before the first balance is taken.
    corvane::io::IO::in();
    corvane::io::IO::out();
    corvane::io::IO::err();
    corvane::base::String::emptyString();
}

void removeWhatTheRunWrote() {
    for (const std::string& name : entries()) {
        if (fixture.count(name) == 0) {
            fuzzCheck(name.rfind(".velorin-", 0) != 0, "no temporary file is left");
            ::unlink((folder + "/" + name).c_str());
        }
    }
    std::string inFolder = folder + "/folder/page.html";
    ::unlink(inFolder.c_str());
    ::unlink((folder + "/folder/page.tex").c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepareOnce();
    const std::string program =
        folder + (size > 0 && (data[0] & 0x80) != 0 ? "/velorin2tex" : "/velorin2html");
    std::vector<const char*> argv{program.c_str()};
    for (std::size_t i = 0; i < size && i < MOST_ARGUMENTS; ++i) {
        argv.push_back(words[(data[i] & 0x7f) % words.size()].c_str());
    }
    std::clearerr(stdin);
    int status;
    {
        CountedBalance balance;
        status = runVelorinCommand(static_cast<int>(argv.size()), argv.data());
        velorin::RunState::reset();
    }
    std::fflush(stdout);
    std::clearerr(stdout);
    fuzzCheck(status == 0 || status == 1 || status == 2, "the exit status is 0, 1 or 2");
    removeWhatTheRunWrote();
    return 0;
}
