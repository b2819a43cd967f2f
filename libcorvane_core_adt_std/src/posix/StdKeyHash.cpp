// StdKeyHash: the drawing of a key from the random source of a POSIX system.
#include <corvane.core.adt.std/StdKeyHash.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#ifdef CORVANE_HAVE_GETRANDOM
#include <sys/random.h>
#endif

namespace corvane {
namespace core {
namespace adt {
namespace std {

namespace {

const ::std::size_t KEY_BYTES = 16;

// Every call below goes to the system directly (no stdio, no allocation), so
// a draw works while memory is short and cannot fail an allocation of its
// own.

bool fromGetrandom(unsigned char* key) {
#ifdef CORVANE_HAVE_GETRANDOM
    ::std::size_t filled = 0;
    while (filled < KEY_BYTES) {
        const ssize_t got = ::getrandom(key + filled, KEY_BYTES - filled, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false; // ENOSYS on a kernel without the call, or refused
        }
        filled += static_cast<::std::size_t>(got);
    }
    return true;
#else
    (void)key;
    return false;
#endif
}

bool fromUrandom(unsigned char* key) {
    int fd;
    do {
        fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    ::std::size_t filled = 0;
    while (filled < KEY_BYTES) {
        const ssize_t got = ::read(fd, key + filled, KEY_BYTES - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        filled += static_cast<::std::size_t>(got);
    }
    ::close(fd);
    return filled == KEY_BYTES;
}

// The last resort, when neither the system call nor the device answers (a
// confined process without /dev, a kernel without getrandom): the two clocks,
// the process id and addresses that address-space randomisation moves (the
// stack, this library, the C library), mixed by SipHash-2-4 under a fixed
// key. Such a key changes from run to run, so a document still cannot carry
// keys that collide in every run, but it is not secret from someone who can
// watch the machine.
void fromFallbackMix(unsigned char* key) {
    struct {
        ::timespec realtime, monotonic;
        ::pid_t pid;
        ::std::uintptr_t stack, library, libc;
    } mix;
    ::std::memset(&mix, 0, sizeof mix);
    ::clock_gettime(CLOCK_REALTIME, &mix.realtime);
    ::clock_gettime(CLOCK_MONOTONIC, &mix.monotonic);
    mix.pid = ::getpid();
    mix.stack = reinterpret_cast<::std::uintptr_t>(&mix);
    mix.library = reinterpret_cast<::std::uintptr_t>(&fromFallbackMix);
    mix.libc = reinterpret_cast<::std::uintptr_t>(&::getpid);
    static const unsigned char FIXED[2][16] = {
        {'c', 'o', 'r', 'v', 'a', 'n', 'e', ' ', 'k', 'e', 'y', ' ', 'm', 'i', 'x', '0'},
        {'c', 'o', 'r', 'v', 'a', 'n', 'e', ' ', 'k', 'e', 'y', ' ', 'm', 'i', 'x', '1'}};
    for (int half = 0; half < 2; ++half) {
        const ::std::uint64_t word = StdKeyHash_sipHash(FIXED[half], &mix, sizeof mix, 2, 4);
        for (int i = 0; i < 8; ++i) {
            key[8 * half + i] = static_cast<unsigned char>(word >> (8 * i));
        }
    }
}

} // namespace

corvane::core::bool32 StdKeyHash_drawKey(unsigned char key[16]) {
    if (fromGetrandom(key) || fromUrandom(key)) {
        return 1;
    }
    fromFallbackMix(key);
    return 0;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
