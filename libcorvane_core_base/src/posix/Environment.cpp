// Environment: the platform half of the environment record (variables, file
// status and symbolic links of a POSIX system).
#include <corvane.core/Environment.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <corvane.core/CharString.h>

namespace corvane {
namespace core {
namespace base {

namespace {

const ::std::size_t FIRST_LINK_BUFFER_SIZE = 512;

} // namespace

const char* Environment_getEnvironmentVariable(const char* name) {
    const char* value = ::getenv(name);
    return value ? value : "";
}

int Environment_setEnvironmentVariable(const char* name, const char* value, int overwrite) {
    return ::setenv(name, value, overwrite);
}

char Environment_getFileSeparator() {
    return '/';
}

corvane::core::bool32 Environment_private_CheckExistance(const char* directory, const char* name) {
    char* candidate = CharString_cat3(directory, "/", name);
    if (!candidate) {
        return 0;
    }
    struct stat status;
    corvane::core::bool32 exists = ::stat(candidate, &status) == 0 ? 1 : 0;
    free_CharString(candidate);
    return exists;
}

corvane::core::bool32 Environment_isLink(const char* name) {
    struct stat status;
    return ::lstat(name, &status) == 0 && S_ISLNK(status.st_mode) ? 1 : 0;
}

// The scratch buffer comes from the system allocator, not the counted one: it
// never leaves this function. A failing readlink (the link vanished, or is
// unreadable) answers null.
char* Environment_readLink(const char* name) {
    ::std::size_t size = FIRST_LINK_BUFFER_SIZE;
    for (;;) {
        char* buffer = static_cast<char*>(::calloc(size, 1));
        if (!buffer) {
            return nullptr;
        }
        ssize_t length = ::readlink(name, buffer, size - 1);
        if (length >= 0 && static_cast<::std::size_t>(length) < size - 1) {
            char* target = new_CharString(buffer);
            ::free(buffer);
            return target;
        }
        ::free(buffer);
        if (length < 0) {
            return nullptr;
        }
        size *= 2;
    }
}

} // namespace base
} // namespace core
} // namespace corvane
