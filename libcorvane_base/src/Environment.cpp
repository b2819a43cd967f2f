/*
 * Keeps the program's argv[0] and hands it to a short-lived core environment object to find the
 * executable's directory; variable lookups go straight to the core.
 */
#include <corvane/Environment.h>

#include <corvane.core/Environment.h>

#include <new>

namespace corvane {
namespace base {

namespace core = ::corvane::core::base;

const char* Environment::arg0 = "";

void Environment::init(int, const char* const* argv) {
    // Only the pointer is stored, so argv[0] must outlive later executableDirectory() calls.
    arg0 = (argv != nullptr && argv[0] != nullptr) ? argv[0] : "";
}

String* Environment::executableDirectory() {
    core::IEnvironment* environment = core::new_Environment(arg0);
    if (environment == nullptr) {
        throw ::std::bad_alloc();
    }
    // Making the String can throw, so the core object is freed on both paths.
    try {
        String* directory =
            new String(core::Environment_getDirectoryContainingExecutable(environment));
        core::free_Environment(environment);
        return directory;
    } catch (...) {
        core::free_Environment(environment);
        throw;
    }
}

const char* Environment::getValue(const char* name) {
    return core::Environment_getEnvironmentVariable(name);
}

} // namespace base
} // namespace corvane
