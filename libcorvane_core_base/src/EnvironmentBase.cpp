// EnvironmentBase: the environment record and the search for the directory
// that holds the running executable.
#include <corvane.core/Environment.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>
#include <corvane.core/System.h>

namespace corvane {
namespace core {
namespace base {

static_assert(offsetof(IEnvironment, free) == 0, "free must open the environment record");

namespace {

// More links than this in one chain is a cycle (or as good as one): the
// resolution stops at the link reached, like the system's own lookup does.
const int MOST_LINKS_FOLLOWED = 40;

void* freeEnvironmentRecord(void* self) {
    return free_Environment(static_cast<IEnvironment*>(self));
}

// New text: the working directory, or "." when the system cannot tell it
// (removed or unreadable), so that the record always holds a usable directory.
char* newWorkingDirectory() {
    char* directory = System_CurrentDirectory();
    return directory ? directory : new_CharString(".");
}

// New text: the `length` bytes at `start`.
char* newPart(const char* start, ::std::size_t length) {
    char* part = static_cast<char*>(CRuntime_calloc(length + 1, 1));
    if (part) {
        ::std::memcpy(part, start, length);
    }
    return part;
}

char* newJoined(const char* directory, const char* separator, const char* name) {
    return CharString_cat3(directory, separator, name);
}

// New text: the directory of programName, which has a directory part `directory`.
char* newDirectoryOfProgram(const IEnvironment* self, const char* programName,
                            const char* directory, char separator, const char* separatorText) {
    if (::std::strcmp(directory, ".") == 0) {
        char* found =
            programName[0] == '.' ? nullptr : Environment_searchPathFor(self, self->executableName);
        if (programName[0] != '.' && !found) {
            ::std::fputs("Could not find executable directory! assuming current directory!\n",
                         stderr);
        }
        return found ? found : newWorkingDirectory();
    }
    bool absolute = programName[0] == separator;
    bool driveName =
        ::std::strlen(programName) > 3 && programName[1] == ':' && programName[2] == '\\';
    if (absolute || driveName) {
        return new_CharString(directory);
    }
    char* workingDirectory = newWorkingDirectory();
    char* joined = newJoined(workingDirectory, separatorText, directory);
    free_CharString(workingDirectory);
    return joined;
}

// Follows executableLocation through symbolic links, keeping the directory
// in step. A link whose target cannot be read (it vanished after the test)
// ends the resolution at that link.
void followLinks(IEnvironment* self, char separator, const char* separatorText) {
    for (int hops = 0; hops < MOST_LINKS_FOLLOWED && Environment_isLink(self->executableLocation);
         hops++) {
        char* target = Environment_readLink(self->executableLocation);
        if (!target) {
            return;
        }
        char* location = target[0] == separator ? new_CharString(target)
                                                : newJoined(self->directoryContainingExecutable,
                                                            separatorText, target);
        free_CharString(target);
        free_CharString(self->executableLocation);
        self->executableLocation = location;
        free_CharString(self->directoryContainingExecutable);
        self->directoryContainingExecutable = CharString_dirname_using(location, separator);
    }
}

} // namespace

IEnvironment* new_Environment(const char* programName) {
    return new_Environment_using(programName, Environment_getFileSeparator());
}

IEnvironment* new_Environment_using(const char* programName, char separator) {
    IEnvironment* self = static_cast<IEnvironment*>(CRuntime_calloc(1, sizeof(IEnvironment)));
    if (self) {
        Environment_initialise(self, programName, separator);
    }
    return self;
}

void Environment_initialise(IEnvironment* self, const char* programName, char separator) {
    if (!programName || programName[0] == '\0') {
        ::std::abort();
    }
    self->free = freeEnvironmentRecord;                              // texts and record
    self->searchPathFor = Environment_searchPathFor;                 // new text or null
    self->getExecutableName = Environment_getExecutableName;         // lends the name
    self->getExecutableLocation = Environment_getExecutableLocation; // lends the full name
    self->getDirectoryContainingExecutable =
        Environment_getDirectoryContainingExecutable;                  // lends the folder
    self->getPath = Environment_getPath;                               // lends the PATH copy
    self->getEnvironmentVariable = Environment_getEnvironmentVariable; // system storage
    self->setEnvironmentVariable = Environment_setEnvironmentVariable; // setenv
    self->getFileSeparator = Environment_getFileSeparator;             // '/'

    const char separatorText[2] = {separator, '\0'};
    self->path = new_CharString(::std::getenv("PATH"));
    // A name made only of separators has no last component: the name is empty then.
    self->executableName = CharString_basename_using(programName, separator);
    if (!self->executableName) {
        self->executableName = new_CharString("");
    }
    char* directory = CharString_dirname_using(programName, separator);
    self->directoryContainingExecutable =
        newDirectoryOfProgram(self, programName, directory, separator, separatorText);
    free_CharString(directory);
    self->executableLocation =
        newJoined(self->directoryContainingExecutable, separatorText, self->executableName);
    followLinks(self, separator, separatorText);
}

IEnvironment* free_Environment(IEnvironment* self) {
    if (self) {
        free_CharString(self->executableName);
        free_CharString(self->executableLocation);
        free_CharString(self->directoryContainingExecutable);
        free_CharString(self->path);
        CRuntime_free(self);
    }
    return nullptr;
}

const char* Environment_getExecutableName(const IEnvironment* self) {
    return self->executableName;
}

const char* Environment_getExecutableLocation(const IEnvironment* self) {
    return self->executableLocation;
}

const char* Environment_getDirectoryContainingExecutable(const IEnvironment* self) {
    return self->directoryContainingExecutable;
}

const char* Environment_getPath(const IEnvironment* self) {
    return self->path;
}

char* Environment_searchPathFor(const IEnvironment* self, const char* name) {
    if (!self->path) {
        return nullptr;
    }
    const char* entry = self->path;
    for (;;) {
        const char* end = ::std::strchr(entry, ':');
        ::std::size_t length = end ? static_cast<::std::size_t>(end - entry) : ::std::strlen(entry);
        // Entries of one character (such as ".") are never tried.
        if (length >= 2) {
            char* directory = newPart(entry, length);
            if (directory && Environment_private_CheckExistance(directory, name)) {
                return directory;
            }
            free_CharString(directory);
        }
        if (!end) {
            return nullptr;
        }
        entry = end + 1;
    }
}

} // namespace base
} // namespace core
} // namespace corvane
