// CommandScratch: runs the whole command in this process, as many times as
// wanted, each time in a folder laid out afresh for that run, so that no run
// reads what an earlier one wrote.
//
// A run of the command may write over any file it can name (an --out value
// that names one of the documents, a stylesheet, a file named "-", or a
// file a link points to). A folder made once and only cleared of new names
// keeps those writes: runs that convert each other's output into each
// other's input then make the documents, and the cost of every later run
// that reads them, grow without bound. Here everything the folder holds is
// removed after each run and the layout is made again before the next.
//
// The layout, under a scratch root made with mkdtemp:
//   ROOT/standard-input          the text the run reads as standard input
//   ROOT/run/                    the working folder of the run:
//     a.vel, b.vel               the documents
//     s.css                      the stylesheet, the same bytes as
//     share/css/velorin.css      the installed stylesheet
//     -                          a file named dash (read as ./-)
//     -x                         a file whose name looks like an option
//     link.vel -> a.vel          a link to a document
//     dangling.vel -> missing.vel
//     folder/                    an empty folder
//     bin/velorin2html           the executable, as a search of PATH finds it
//     bin/velorin2tex -> velorin2html
// During the run PATH is ROOT/run/bin and the working directory ROOT/run;
// both are put back afterwards, as are descriptors 0 and 1 (what the run
// left in the buffer of standard output is dropped).
//
// Ownership: the scratch root is removed with the object. Nothing here
// throws but std::bad_alloc; a system call that fails to lay out the folder
// ends the program with a message (the harness cannot go on without it).
#ifndef VELORIN_TESTS_SUPPORT_COMMANDSCRATCH_H
#define VELORIN_TESTS_SUPPORT_COMMANDSCRATCH_H

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <velorin/RunState.h>

#include "Command.h"

// The documents of one run.
struct CommandFiles {
    std::string first;         // a.vel
    std::string second;        // b.vel
    std::string standardInput; // what "-" reads
    std::string styleSheet;    // s.css and the installed stylesheet
};

// What the run's standard input and output are.
enum class StandardInput { FILE_OF_TEXT, FOLDER, CLOSED };
enum class StandardOutput { NOWHERE, FULL_DEVICE, CLOSED };

class CommandScratch {
public:
    // The scratch root is made in `base`, an existing folder.
    explicit CommandScratch(const std::string& base = temporaryFolder()) {
        std::string pattern = base + "/velorin-command-XXXXXX";
        // A standard descriptor the process was started without is opened
        // on /dev/null, so that no descriptor of the harness takes its place.
        for (int descriptor = 0; descriptor <= 2; ++descriptor) {
            if (::fcntl(descriptor, F_GETFD) < 0) {
                openOnto("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY, descriptor);
            }
        }
        need(::mkdtemp(&pattern[0]) != nullptr, "make the scratch folder");
        root = pattern;
        runFolder = root + "/run";
        const char* path = std::getenv("PATH");
        hadPath = path != nullptr;
        savedPath = hadPath ? path : "";
    }

    ~CommandScratch() {
        clear();
        ::rmdir(root.c_str());
    }

    CommandScratch(const CommandScratch&) = delete;
    CommandScratch& operator=(const CommandScratch&) = delete;

    // TMPDIR, or /tmp when it is not set.
    static std::string temporaryFolder() {
        const char* temporary = std::getenv("TMPDIR");
        return temporary != nullptr && temporary[0] != '\0' ? temporary : "/tmp";
    }

    // The working folder of the runs, an absolute name.
    const std::string& folder() const { return runFolder; }

    // Lays the folder out for the next run; the folder is empty (after
    // clear(), or new).
    void prepare(const CommandFiles& files) const {
        write("standard-input", files.standardInput);
        makeFolder("run");
        write("run/a.vel", files.first);
        write("run/b.vel", files.second);
        write("run/s.css", files.styleSheet);
        write("run/-", "from the file named dash\n");
        write("run/-x", "a file whose name looks like an option\n");
        link("run/link.vel", "a.vel");
        link("run/dangling.vel", "missing.vel");
        makeFolder("run/folder");
        makeFolder("run/bin");
        write("run/bin/velorin2html", "");
        link("run/bin/velorin2tex", "velorin2html");
        makeFolder("run/share");
        makeFolder("run/share/css");
        write("run/share/css/velorin.css", files.styleSheet);
    }

    // One run of the command in the prepared folder; answers its exit
    // status. argv holds argc names and a null after them (argc may be 0).
    // The model's run-wide state is put back afterwards, as a new process
    // would find it.
    int run(int argc, const char* const* argv, StandardInput input, StandardOutput output) const {
        // Opened while the standard descriptors are all open, so that it
        // cannot take the place of one the run is to find closed.
        const int before = ::open(".", O_RDONLY | O_DIRECTORY);
        need(before >= 0, "open the working directory");
        std::fflush(stdout);
        const int savedInput = ::dup(0);
        const int savedOutput = ::dup(1);
        need(savedInput >= 0 && savedOutput >= 0, "keep the standard descriptors");
        setStandardInput(input);
        setStandardOutput(output);
        need(::chdir(runFolder.c_str()) == 0, "enter the scratch folder");
        ::setenv("PATH", (runFolder + "/bin").c_str(), 1);
        const int status = runVelorinCommand(argc, argv);
        velorin::RunState::reset();
        if (hadPath) {
            ::setenv("PATH", savedPath.c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
        need(::fchdir(before) == 0, "leave the scratch folder");
        ::close(before);
        // Whatever the run left in the buffer of standard output goes
        // nowhere, before the descriptors are given back.
        openOnto("/dev/null", O_WRONLY, 1);
        std::fflush(stdout);
        std::clearerr(stdout);
        restore(savedInput, 0);
        restore(savedOutput, 1);
        return status;
    }

    // Removes everything in the scratch root; answers the names (relative
    // to the root) of the entries removed, folders after their contents.
    std::vector<std::string> clear() const {
        std::vector<std::string> removed;
        removeContents(root, "", removed);
        return removed;
    }

    // The bytes of a file of the scratch root ("run/a.vel"); empty when it
    // cannot be read.
    std::string read(const std::string& name) const {
        std::string bytes;
        if (std::FILE* file = std::fopen((root + "/" + name).c_str(), "rb")) {
            char buffer[4096];
            std::size_t count;
            while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
                bytes.append(buffer, count);
            }
            std::fclose(file);
        }
        return bytes;
    }

private:
    static void need(bool done, const char* what) {
        if (!done) {
            std::perror(what);
            std::abort();
        }
    }

    void write(const std::string& name, const std::string& bytes) const {
        std::FILE* file = std::fopen((root + "/" + name).c_str(), "wb");
        need(file != nullptr, "write a file of the scratch folder");
        need(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(),
             "write a file of the scratch folder");
        need(std::fclose(file) == 0, "write a file of the scratch folder");
    }

    void makeFolder(const std::string& name) const {
        need(::mkdir((root + "/" + name).c_str(), 0700) == 0,
             "make a folder of the scratch folder");
    }

    void link(const std::string& name, const char* target) const {
        need(::symlink(target, (root + "/" + name).c_str()) == 0,
             "make a link of the scratch folder");
    }

    static void openOnto(const char* name, int mode, int descriptor) {
        const int opened = ::open(name, mode);
        need(opened >= 0, name);
        if (opened != descriptor) {
            need(::dup2(opened, descriptor) == descriptor, "set a standard descriptor");
            ::close(opened);
        }
    }

    static void restore(int saved, int descriptor) {
        need(::dup2(saved, descriptor) == descriptor, "give a standard descriptor back");
        ::close(saved);
    }

    // The stream's buffer is dropped by the seek, so that nothing an earlier
    // run left unread there reaches this one.
    void setStandardInput(StandardInput input) const {
        openOnto((root + "/standard-input").c_str(), O_RDONLY, 0);
        std::fseek(stdin, 0, SEEK_SET);
        std::clearerr(stdin);
        if (input == StandardInput::FOLDER) {
            openOnto(runFolder.c_str(), O_RDONLY | O_DIRECTORY, 0);
        } else if (input == StandardInput::CLOSED) {
            ::close(0);
        }
    }

    static void setStandardOutput(StandardOutput output) {
        if (output == StandardOutput::FULL_DEVICE) {
            openOnto("/dev/full", O_WRONLY, 1);
        } else if (output == StandardOutput::CLOSED) {
            ::close(1);
        } else {
            openOnto("/dev/null", O_WRONLY, 1);
        }
    }

    static void removeContents(const std::string& folder, const std::string& relative,
                               std::vector<std::string>& removed) {
        std::vector<std::string> names;
        if (DIR* directory = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(directory)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") {
                    names.push_back(name);
                }
            }
            ::closedir(directory);
        }
        for (const std::string& name : names) {
            const std::string path = folder + "/" + name;
            struct stat status;
            if (::lstat(path.c_str(), &status) != 0) {
                continue;
            }
            if (S_ISDIR(status.st_mode)) {
                removeContents(path, relative + name + "/", removed);
                ::rmdir(path.c_str());
            } else {
                ::unlink(path.c_str());
            }
            removed.push_back(relative + name);
        }
    }

    std::string root;
    std::string runFolder;
    bool hadPath;
    std::string savedPath;
};

#endif
