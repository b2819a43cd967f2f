// Environment: where the running executable lives, and the process environment.
//
// An IEnvironment record is made from the program name (argv[0]) and finds the
// directory holding the executable: by the name's own directory part, or by
// searching PATH, and then by following symbolic links. The record owns its
// four texts; the getters lend them (valid while the record lives). The record
// is released with free_Environment (or its `free` slot), which answers null.
//
// Failure: an executable found neither by its directory part nor on PATH is
// assumed to be in the working directory, after one fixed line on standard
// error; so is one started without a program name (a null or empty one),
// whose name is then empty. When memory is short the constructors answer
// null and the texts answer null.
#ifndef CORVANE_CORE_ENVIRONMENT_H
#define CORVANE_CORE_ENVIRONMENT_H

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace base {

// Contract: made by new_Environment / new_Environment_using, released once by
// `free` (answers null). Texts answered by the getters are borrowed;
// searchPathFor hands the caller a new text (null when nothing matches or
// memory is short).
typedef struct _IEnvironment {
    void* (*free)(void* self); // releases texts and record; null
    char* (*searchPathFor)(const _IEnvironment* self, const char* name);        // new text or null
    const char* (*getExecutableName)(const _IEnvironment* self);                // borrowed
    const char* (*getExecutableLocation)(const _IEnvironment* self);            // borrowed
    const char* (*getDirectoryContainingExecutable)(const _IEnvironment* self); // borrowed
    const char* (*getPath)(const _IEnvironment* self);       // borrowed; null without PATH
    const char* (*getEnvironmentVariable)(const char* name); // system storage; "" when unset
    int (*setEnvironmentVariable)(const char* name, const char* value,
                                  int overwrite); // setenv result
    char (*getFileSeparator)();                   // '/'

    char* executableName;                // last component of the program name
    char* executableLocation;            // full name of the executable, links followed
    char* directoryContainingExecutable; // directory of executableLocation
    char* path;                          // copy of PATH; null when it is not set
} IEnvironment;

// New record for the program name, with the system's file separator; null
// when memory is short.
IEnvironment* new_Environment(const char* programName);

// New record for the program name and the given separator; null when memory
// is short.
IEnvironment* new_Environment_using(const char* programName, char separator);

// Fills a zero-filled record; programName may be null or empty. Answers false
// when memory is short: the record then holds only some of its texts, and the
// caller releases it with free_Environment.
corvane::core::bool32 Environment_initialise(IEnvironment* self, const char* programName,
                                             char separator);

// Releases the record and its texts; answers null. Null is ignored.
IEnvironment* free_Environment(IEnvironment* self);

const char* Environment_getExecutableName(const IEnvironment* self);
const char* Environment_getExecutableLocation(const IEnvironment* self);
const char* Environment_getDirectoryContainingExecutable(const IEnvironment* self);
const char* Environment_getPath(const IEnvironment* self);

// New text: the first PATH entry (of two characters or more) that holds
// `name`; null when none does, when there is no PATH or when memory is short.
char* Environment_searchPathFor(const IEnvironment* self, const char* name);

// The variable's value in the system's storage (not to be freed), or the
// empty text when it is not set.
const char* Environment_getEnvironmentVariable(const char* name);

// The system setenv result: 0 on success, -1 on failure.
int Environment_setEnvironmentVariable(const char* name, const char* value, int overwrite);

// The file separator of the system: '/'.
char Environment_getFileSeparator();

// True when directory + "/" + name exists (stat succeeds). Needs no memory:
// a name longer than the system's longest is false, as stat would answer.
corvane::core::bool32 Environment_private_CheckExistance(const char* directory, const char* name);

// True when name itself is a symbolic link (lstat).
corvane::core::bool32 Environment_isLink(const char* name);

// New text: the target of the symbolic link; null when it cannot be read or
// memory is short. errno then tells which: ENOMEM only when memory is short.
char* Environment_readLink(const char* name);

} // namespace base
} // namespace core
} // namespace corvane

#endif
