// Environment: the program's name, the directory of its executable and the
// process environment, forwarded to the core environment functions.
//
// Only class members; never instantiated. init() must be called first, with
// the argument vector of main, whose first element must outlive every later
// executableDirectory() call (the process's argument vector does).
//
// Ownership: executableDirectory() returns a new String; the caller deletes
// it. getValue() is borrowed: the system's storage, not to be freed.
// Failures: executableDirectory() throws std::bad_alloc when memory is short,
// and nothing else. When the executable cannot be found, or there is no
// program name to look for (before init(), or after it with a null or empty
// argv[0]), the core prints its fixed line
// "Could not find executable directory! assuming current directory!\n" on
// standard error and the working directory is answered.
#ifndef CORVANE_BASE_ENVIRONMENT_H
#define CORVANE_BASE_ENVIRONMENT_H

#include <corvane/String.h>

namespace corvane {
namespace base {

class Environment {
public:
    Environment() = delete;

    // Keeps argv[0] (the pointer, not a copy); argc is not used. A null
    // vector or first element leaves the program name empty.
    static void init(int argc, const char* const* argv);
    // A new String naming the directory that holds the executable, searched
    // afresh on every call; the caller deletes it.
    static String* executableDirectory();
    // The value of the environment variable, or "" when it is not set;
    // borrowed, never null.
    static const char* getValue(const char* name);

private:
    static const char* arg0;
};

} // namespace base
} // namespace corvane

#endif
