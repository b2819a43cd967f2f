// Environment: the platform half of the environment record (variables, file
// status and symbolic links of a POSIX system).
#include <corvane.core/Environment.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

namespace corvane {
namespace core {
namespace base {

namespace {

const ::std::size_t FIRST_LINK_BUFFER_SIZE = 512;

#ifdef PATH_MAX
const ::std::size_t LONGEST_NAME_BUFFER_SIZE = PATH_MAX;
#else
const ::std::size_t LONGEST_NAME_BUFFER_SIZE = 4096;
#endif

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

// The name is put together on the stack: the search of PATH then cannot
// mistake a shortage of memory for a missing file. A name that does not fit
// is one stat refuses as too long.
corvane::core::bool32 Environment_private_CheckExistance(const char* directory, const char* name) {
    char candidate[LONGEST_NAME_BUFFER_SIZE];
    int length = ::std::snprintf(candidate, sizeof candidate, "%s/%s", directory, name);
    if (length < 0 || static_cast<::std::size_t>(length) >= sizeof candidate) {
        return 0;
    }
    struct stat status;
    return ::stat(candidate, &status) == 0 ? 1 : 0;
}

corvane::core::bool32 Environment_isLink(const char* name) {
    struct stat status;
    return ::lstat(name, &status) == 0 && S_ISLNK(status.st_mode) ? 1 : 0;
}

// The zero-filled buffer that holds the whole target is the answer. A failing
// readlink (the link vanished, or is unreadable) answers null with its errno.
char* Environment_readLink(const char* name) {
    for (::std::size_t size = FIRST_LINK_BUFFER_SIZE;; size *= 2) {
        char* buffer = static_cast<char*>(CRuntime_calloc(size, 1));
        if (!buffer) {
            errno = ENOMEM;
            return nullptr;
        }
        ssize_t length = ::readlink(name, buffer, size - 1);
        if (length >= 0 && static_cast<::std::size_t>(length) < size - 1) {
            return buffer;
        }
        int failure = errno;
        free_CharString(buffer);
        if (length < 0) {
            errno = failure;
            return nullptr;
        }
    }
}

} // namespace base
} // namespace core
} // namespace corvane
