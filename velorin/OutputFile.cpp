// The --out file, replaced whole or not at all; see OutputFile.h.
#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// As many links as the system itself follows in one name.
const int MOST_LINKS_FOLLOWED = 40;
const char* const TEMPORARY_PREFIX = "/.velorin-";
const char* const TEMPORARY_PATTERN = "XXXXXX";
// As many names as mkstemp tries before it gives up.
const int MOST_NAMES_TRIED = 100;
const int GUARDED_SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1, SIGUSR2,
                               SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF};
const int GUARDED_SIGNAL_COUNT = sizeof GUARDED_SIGNALS / sizeof GUARDED_SIGNALS[0];

// The temporary file the signal handler removes, set and cleared only while
// the guarded signals are blocked; and the handlers it replaced.
const char* volatile pendingTemporary = nullptr;
struct sigaction replacedActions[GUARDED_SIGNAL_COUNT];

// Only async-signal-safe calls. Installed with SA_RESETHAND and SA_NODEFER:
// the default action is back and the signal is not blocked, so the raise
// ends the process; the other guarded signals wait meanwhile.
void removeTemporaryAndRaise(int signal) {
    const char* temporary = pendingTemporary;
    if (temporary != nullptr) {
        ::unlink(temporary);
    }
    ::raise(signal);
}

sigset_t guardedSignals() {
    sigset_t guarded;
    ::sigemptyset(&guarded);
    for (int signal : GUARDED_SIGNALS) {
        ::sigaddset(&guarded, signal);
    }
    return guarded;
}

// Holds the guarded signals back while it lives.
class GuardedSignalsBlocked {
public:
    GuardedSignalsBlocked() {
        const sigset_t guarded = guardedSignals();
        ::sigprocmask(SIG_BLOCK, &guarded, &previous);
    }
    ~GuardedSignalsBlocked() { ::sigprocmask(SIG_SETMASK, &previous, nullptr); }
    GuardedSignalsBlocked(const GuardedSignalsBlocked&) = delete;
    GuardedSignalsBlocked& operator=(const GuardedSignalsBlocked&) = delete;

private:
    sigset_t previous;
};

// Called with the signals blocked. A signal the process ignores stays
// ignored.
void guardTemporary(const char* path) {
    pendingTemporary = path;
    struct sigaction removing = {};
    removing.sa_handler = removeTemporaryAndRaise;
    removing.sa_flags = SA_RESETHAND | SA_NODEFER;
    removing.sa_mask = guardedSignals();
    for (int i = 0; i < GUARDED_SIGNAL_COUNT; ++i) {
        ::sigaction(GUARDED_SIGNALS[i], nullptr, &replacedActions[i]);
        if (replacedActions[i].sa_handler != SIG_IGN) {
            ::sigaction(GUARDED_SIGNALS[i], &removing, nullptr);
        }
    }
}

// Called with the signals blocked; a signal that came meanwhile takes its
// earlier action once they are let through.
void unguardTemporary() {
    for (int i = 0; i < GUARDED_SIGNAL_COUNT; ++i) {
        ::sigaction(GUARDED_SIGNALS[i], &replacedActions[i], nullptr);
    }
    pendingTemporary = nullptr;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The system's protected links rule: a link in a folder that is both sticky
// and writable by all is followed only for the link's owner, or when the
// link belongs to the folder's owner.
bool mayFollow(const std::string& link, const struct stat& linkStatus) {
    if (linkStatus.st_uid == ::geteuid()) {
        return true;
    }
    struct stat folder;
    if (::stat(directoryOf(link).c_str(), &folder) != 0) {
        return false;
    }
    const mode_t sharedByAll = S_ISVTX | S_IWOTH;
    return (folder.st_mode & sharedByAll) != sharedByAll || folder.st_uid == linkStatus.st_uid;
}

// The file `name` ends at after every symbolic link on the way (a name
// where nothing is stays as it is); answers 0 or the error number, EACCES
// for a link the protected links rule forbids.
int resolveLinks(const char* name, std::string& resolved) {
    resolved = name;
    for (int followed = 0; followed < MOST_LINKS_FOLLOWED; ++followed) {
        struct stat status;
        if (::lstat(resolved.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return 0;
        }
        if (!mayFollow(resolved, status)) {
            return EACCES;
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlink(resolved.c_str(), link, sizeof link);
        if (length < 0) {
            return errno;
        }
        const std::string linked(link, static_cast<std::size_t>(length));
        resolved = linked[0] == '/' ? linked : directoryOf(resolved) + "/" + linked;
    }
    return ELOOP;
}

unsigned newFilePermissions() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file's stream, or the error number with the descriptor closed.
int streamOf(int descriptor, std::FILE*& file) {
    file = ::fdopen(descriptor, "w");
    if (file == nullptr) {
        const int error = errno;
        ::close(descriptor);
        return error;
    }
    return 0;
}

// Fills the pattern's six characters from a generator seeded afresh by the
// clock and the process: names only need to differ from those that are
// there, which the link itself tests.
void fillPattern(std::string& name, std::size_t at, std::uint64_t& state) {
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (std::size_t i = 0; i < 6; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        name[at + i] = LETTERS[(state >> 33) % (sizeof LETTERS - 1)];
    }
}

std::uint64_t seedFromClock() {
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint64_t>(now.tv_nsec) ^
           (static_cast<std::uint64_t>(now.tv_sec) << 20) ^
           (static_cast<std::uint64_t>(::getpid()) << 40);
}

// The name under /proc by which the file open on a descriptor of this
// process is linked, made without allocating.
struct DescriptorPath {
    explicit DescriptorPath(int descriptor) {
        std::snprintf(text, sizeof text, "/proc/self/fd/%d", descriptor);
    }
    char text[32];
};

} // namespace

OutputFile::OutputFile(const char* name) : name(name), file(nullptr), nameless(false) {}

OutputFile::~OutputFile() {
    discard();
}

int OutputFile::open() {
    if (const int error = resolveLinks(name, target)) {
        return error;
    }
    struct stat status;
    if (::stat(target.c_str(), &status) != 0) {
        return errno == ENOENT ? openReplacement(newFilePermissions()) : errno;
    }
    if (S_ISDIR(status.st_mode)) {
        return EISDIR;
    }
    if (!S_ISREG(status.st_mode)) {
        return openInPlace();
    }
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno;
    }
    return openReplacement(status.st_mode & 0777);
}

// The links were followed already: a link put there since is not followed.
int OutputFile::openInPlace() {
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    return streamOf(descriptor, file);
}

int OutputFile::openReplacement(unsigned permissions) {
    const std::string directory = directoryOf(target);
    const int answer = openNameless(directory, permissions);
    return answer >= 0 ? answer : openNamed(directory, permissions);
}

int OutputFile::openNameless(const std::string& directory, unsigned permissions) {
#ifdef O_TMPFILE
    const int descriptor = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        const int error = errno;
        // Refused by a file system (or a system) without such files.
        return error == EOPNOTSUPP || error == EISDIR || error == EINVAL ? -1 : error;
    }
    // The file is linked by its name under /proc; without /proc it could
    // not be linked at all.
    DescriptorPath path(descriptor);
    if (::access(path.text, F_OK) != 0) {
        ::close(descriptor);
        return -1;
    }
    if (::fchmod(descriptor, permissions) != 0) {
        const int error = errno;
        ::close(descriptor);
        return error;
    }
    if (const int error = streamOf(descriptor, file)) {
        return error;
    }
    nameless = true;
    return 0;
#else
    (void)directory;
    (void)permissions;
    return -1;
#endif
}

int OutputFile::openNamed(const std::string& directory, unsigned permissions) {
    // The name is made before the file, so that nothing can fail between
    // creating the file and guarding it.
    temporary = directory + TEMPORARY_PREFIX + TEMPORARY_PATTERN;
    int descriptor;
    {
        GuardedSignalsBlocked blocked;
        descriptor = ::mkstemp(&temporary[0]);
        if (descriptor < 0) {
            const int error = errno;
            temporary.clear();
            return error;
        }
        guardTemporary(temporary.c_str());
    }
    if (::fchmod(descriptor, permissions) != 0) {
        const int error = errno;
        ::close(descriptor);
        forgetTemporary();
        return error;
    }
    if (const int error = streamOf(descriptor, file)) {
        forgetTemporary();
        return error;
    }
    return 0;
}

// Nothing may allocate between the link and the name's taking its place in
// `temporary`, where it is removed again whatever comes.
int OutputFile::linkNameless() {
    std::string candidate = directoryOf(target) + TEMPORARY_PREFIX + TEMPORARY_PATTERN;
    const std::size_t pattern = candidate.size() - 6;
    const DescriptorPath path(::fileno(file));
    std::uint64_t state = seedFromClock();
    for (int tried = 0; tried < MOST_NAMES_TRIED; ++tried) {
        fillPattern(candidate, pattern, state);
        if (::linkat(AT_FDCWD, path.text, AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary.swap(candidate);
            guardTemporary(temporary.c_str());
            nameless = false;
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

bool OutputFile::closeStream() {
    bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
    written = std::fclose(file) == 0 && written;
    file = nullptr;
    return written;
}

OutputFile::Outcome OutputFile::commit(int& error) {
    if (nameless) {
        return commitNameless(error);
    }
    if (!closeStream()) {
        forgetTemporary();
        return Outcome::WRITE_FAILED;
    }
    if (temporary.empty()) {
        return Outcome::WRITTEN;
    }
    GuardedSignalsBlocked blocked;
    return renameOverTarget(error);
}

// Only a complete file gets a name, and it keeps the temporary one only with
// the signals held back, until it has the target's.
OutputFile::Outcome OutputFile::commitNameless(int& error) {
    if (std::fflush(file) != 0 || std::ferror(file) != 0) {
        discard();
        return Outcome::WRITE_FAILED;
    }
    GuardedSignalsBlocked blocked;
    if ((error = linkNameless()) != 0) {
        discard();
        return Outcome::NOT_REPLACED;
    }
    if (!closeStream()) {
        forgetTemporary();
        return Outcome::WRITE_FAILED;
    }
    return renameOverTarget(error);
}

OutputFile::Outcome OutputFile::renameOverTarget(int& error) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        forgetTemporary();
        return Outcome::NOT_REPLACED;
    }
    unguardTemporary();
    temporary.clear();
    return Outcome::WRITTEN;
}

void OutputFile::discard() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    nameless = false;
    forgetTemporary();
}

void OutputFile::forgetTemporary() {
    if (temporary.empty()) {
        return;
    }
    GuardedSignalsBlocked blocked;
    ::unlink(temporary.c_str());
    unguardTemporary();
    temporary.clear();
}

FileSizeSignalIgnored::FileSizeSignalIgnored() {
    struct sigaction ignoring = {};
    ignoring.sa_handler = SIG_IGN;
    ::sigemptyset(&ignoring.sa_mask);
    ::sigaction(SIGXFSZ, &ignoring, &replaced);
}

FileSizeSignalIgnored::~FileSizeSignalIgnored() {
    ::sigaction(SIGXFSZ, &replaced, nullptr);
}
