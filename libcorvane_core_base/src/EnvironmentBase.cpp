// EnvironmentBase: the environment record and the search for the directory
// that holds the running executable.
#include <corvane.core/Environment.h>

#include <cerrno>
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
// (removed or unreadable), so that the record always holds a usable
// directory; null when memory is short.
char* newWorkingDirectory() {
    char* directory = System_CurrentDirectory();
    if (directory || errno == ENOMEM) {
        return directory;
    }
    return new_CharString(".");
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

// Puts in *found a new text of the first PATH entry (of two characters or
// more) that holds name, or null when none does. False when memory is short,
// so that a shortage is not taken for an executable that is not on PATH.
bool searchPath(const IEnvironment* self, const char* name, char** found) {
    *found = nullptr;
    for (const char* entry = self->path; entry;) {
        const char* end = ::std::strchr(entry, ':');
        ::std::size_t length = end ? static_cast<::std::size_t>(end - entry) : ::std::strlen(entry);
        // Entries of one character (such as ".") are never tried.
        if (length >= 2) {
            char* directory = newPart(entry, length);
            if (!directory) {
                return false;
            }
            if (Environment_private_CheckExistance(directory, name)) {
                *found = directory;
                return true;
            }
            free_CharString(directory);
        }
        entry = end ? end + 1 : nullptr;
    }
    return true;
}

// New text: the directory assumed for an executable that cannot be located,
// the working directory, after the one fixed line that says so; null when
// memory is short.
char* newAssumedDirectory() {
    ::std::fputs("Could not find executable directory! assuming current directory!\n", stderr);
    return newWorkingDirectory();
}

// New text: the directory of a program named without a directory part. A
// name starting with a dot is in the working directory; any other is
// searched on PATH. Null when memory is short.
char* newDirectoryOnPath(const IEnvironment* self, const char* programName) {
    if (programName[0] == '.') {
        return newWorkingDirectory();
    }
    char* found = nullptr;
    if (!searchPath(self, self->executableName, &found)) {
        return nullptr;
    }
    if (found) {
        return found;
    }
    return newAssumedDirectory();
}

// New text: the directory of programName, which has a directory part
// `directory`; null when memory is short.
char* newDirectoryOfProgram(const IEnvironment* self, const char* programName,
                            const char* directory, char separator, const char* separatorText) {
    if (::std::strcmp(directory, ".") == 0) {
        return newDirectoryOnPath(self, programName);
    }
    bool absolute = programName[0] == separator;
    bool driveName =
        ::std::strlen(programName) > 3 && programName[1] == ':' && programName[2] == '\\';
    if (absolute || driveName) {
        return new_CharString(directory);
    }
    char* workingDirectory = newWorkingDirectory();
    if (!workingDirectory) {
        return nullptr;
    }
    char* joined = newJoined(workingDirectory, separatorText, directory);
    free_CharString(workingDirectory);
    return joined;
}

// New text: the last component of the program name, the empty text for a
// name made only of separators; null when memory is short.
char* newExecutableName(const char* programName, const char* separatorText) {
    if (programName[::std::strspn(programName, separatorText)] == '\0') {
        return new_CharString("");
    }
    return CharString_basename_using(programName, separatorText[0]);
}

// Follows executableLocation through symbolic links, keeping the directory
// in step. A link whose target cannot be read (it vanished after the test)
// ends the resolution at that link. False when memory is short.
bool followLinks(IEnvironment* self, char separator, const char* separatorText) {
    for (int hops = 0; hops < MOST_LINKS_FOLLOWED && Environment_isLink(self->executableLocation);
         hops++) {
        char* location = Environment_readLink(self->executableLocation);
        if (!location) {
            return errno != ENOMEM;
        }
        if (location[0] != separator) {
            char* target = location;
            location = newJoined(self->directoryContainingExecutable, separatorText, target);
            free_CharString(target);
        }
        free_CharString(self->executableLocation);
        self->executableLocation = location;
        free_CharString(self->directoryContainingExecutable);
        self->directoryContainingExecutable =
            location ? CharString_dirname_using(location, separator) : nullptr;
        if (!self->directoryContainingExecutable) {
            return false;
        }
    }
    return true;
}

// A process started without a program name (none, or an empty one) names
// no executable to look for: it is one that cannot be found. Its name is
// empty, its directory the working directory and its location that
// directory with a separator; there is no link to follow. False when memory
// is short.
bool locateUnnamed(IEnvironment* self, const char* separatorText) {
    self->executableName = new_CharString("");
    if (!self->executableName) {
        return false;
    }
    self->directoryContainingExecutable = newAssumedDirectory();
    if (!self->directoryContainingExecutable) {
        return false;
    }
    self->executableLocation =
        newJoined(self->directoryContainingExecutable, separatorText, self->executableName);
    return self->executableLocation != nullptr;
}

} // namespace

IEnvironment* new_Environment(const char* programName) {
    return new_Environment_using(programName, Environment_getFileSeparator());
}

IEnvironment* new_Environment_using(const char* programName, char separator) {
    IEnvironment* self = static_cast<IEnvironment*>(CRuntime_calloc(1, sizeof(IEnvironment)));
    if (self && !Environment_initialise(self, programName, separator)) {
        return free_Environment(self);
    }
    return self;
}

// Each text is tested as soon as it is made, since the next one is derived
// from it; what was made before a failure stays for free_Environment.
corvane::core::bool32 Environment_initialise(IEnvironment* self, const char* programName,
                                             char separator) {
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
    const char* path = ::std::getenv("PATH");
    self->path = new_CharString(path);
    if (path && !self->path) {
        return 0;
    }
    if (!programName || programName[0] == '\0') {
        return locateUnnamed(self, separatorText);
    }
    self->executableName = newExecutableName(programName, separatorText);
    if (!self->executableName) {
        return 0;
    }
    char* directory = CharString_dirname_using(programName, separator);
    if (!directory) {
        return 0;
    }
    self->directoryContainingExecutable =
        newDirectoryOfProgram(self, programName, directory, separator, separatorText);
    free_CharString(directory);
    if (!self->directoryContainingExecutable) {
        return 0;
    }
    self->executableLocation =
        newJoined(self->directoryContainingExecutable, separatorText, self->executableName);
    return self->executableLocation && followLinks(self, separator, separatorText) ? 1 : 0;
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
    char* found = nullptr;
    searchPath(self, name, &found);
    return found;
}

} // namespace base
} // namespace core
} // namespace corvane
