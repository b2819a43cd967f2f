// System: working directory, volume and host name of a POSIX host.
#include <corvane.core/System.h>

#include <cerrno>
#include <cstddef>
#include <unistd.h>

#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

namespace corvane {
namespace core {
namespace base {

namespace {

const ::std::size_t FIRST_DIRECTORY_BUFFER_SIZE = 128;
const ::std::size_t FIRST_HOSTNAME_BUFFER_SIZE = 32;
// Host names are far shorter; past this size the failure is not the buffer's.
const ::std::size_t LARGEST_HOSTNAME_BUFFER_SIZE = 65536;

} // namespace

// Doubles the buffer only while the system says it is too small; any other
// failure (the directory was removed, no permission) answers null. errno is
// set on every null answer, so that a caller with a fallback for an
// unreadable directory can tell it from a shortage of memory.
char* System_CurrentDirectory() {
    for (::std::size_t size = FIRST_DIRECTORY_BUFFER_SIZE;; size *= 2) {
        char* buffer = static_cast<char*>(CRuntime_calloc(size, 1));
        if (!buffer) {
            errno = ENOMEM;
            return nullptr;
        }
        if (::getcwd(buffer, size)) {
            return buffer;
        }
        int failure = errno;
        free_CharString(buffer);
        if (failure != ERANGE) {
            errno = failure;
            return nullptr;
        }
    }
}

char* System_CurrentVolume() {
    return new_CharString("");
}

// gethostname may fail with ENAMETOOLONG or truncate silently, so the buffer
// must also hold a terminating NUL we put there ourselves. Failing for
// another reason, or still failing at a size no host name needs, answers null.
char* System_Hostname() {
    for (::std::size_t size = FIRST_HOSTNAME_BUFFER_SIZE; size <= LARGEST_HOSTNAME_BUFFER_SIZE;
         size *= 2) {
        char* buffer = static_cast<char*>(CRuntime_calloc(size, 1));
        if (!buffer) {
            return nullptr;
        }
        int result = ::gethostname(buffer, size - 1);
        int failure = errno;
        if (result == 0 && buffer[size - 2] == '\0') {
            return buffer;
        }
        free_CharString(buffer);
        if (result != 0 && failure != ENAMETOOLONG && failure != EINVAL) {
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace base
} // namespace core
} // namespace corvane
