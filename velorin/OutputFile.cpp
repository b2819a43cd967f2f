// The --out file, replaced whole or not at all; see OutputFile.h.
#include "OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// As many links as the system itself follows in one name.
const int MOST_LINKS_FOLLOWED = 40;
const char* const TEMPORARY_NAME = "/.velorin-XXXXXX";
const int GUARDED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
const int GUARDED_SIGNAL_COUNT = sizeof GUARDED_SIGNALS / sizeof GUARDED_SIGNALS[0];

// The temporary file the signal handler removes, set and cleared only while
// the guarded signals are blocked; and the handlers it replaced.
const char* volatile pendingTemporary = nullptr;
struct sigaction replacedActions[GUARDED_SIGNAL_COUNT];

void removeTemporaryAndRaise(int signal) {
    if (pendingTemporary != nullptr) {
        ::unlink(pendingTemporary);
    }
    // Installed with SA_RESETHAND and SA_NODEFER: the default action is back
    // and the signal is not blocked, so this ends the process.
    ::raise(signal);
}

// Holds the guarded signals back while it lives.
class GuardedSignalsBlocked {
public:
    GuardedSignalsBlocked() {
        sigset_t guarded;
        ::sigemptyset(&guarded);
        for (int signal : GUARDED_SIGNALS) {
            ::sigaddset(&guarded, signal);
        }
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
    ::sigemptyset(&removing.sa_mask);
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

// The file `name` ends at after every symbolic link on the way (a name
// where nothing is stays as it is); answers 0 or the error number.
int resolveLinks(const char* name, std::string& resolved) {
    resolved = name;
    for (int followed = 0; followed < MOST_LINKS_FOLLOWED; ++followed) {
        struct stat status;
        if (::lstat(resolved.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return 0;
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

} // namespace

OutputFile::OutputFile(const char* name) : name(name), file(nullptr) {}

OutputFile::~OutputFile() {
    discard();
}

int OutputFile::open() {
    if (const int error = resolveLinks(name, target)) {
        return error;
    }
    struct stat status;
    if (::stat(target.c_str(), &status) != 0) {
        return errno == ENOENT ? openTemporary(newFilePermissions()) : errno;
    }
    if (!S_ISREG(status.st_mode)) {
        file = std::fopen(name, "w");
        return file != nullptr ? 0 : errno;
    }
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno;
    }
    return openTemporary(status.st_mode & 0777);
}

int OutputFile::openTemporary(unsigned permissions) {
    // The name is made before the file, so that nothing can fail between
    // creating the file and guarding it.
    temporary = directoryOf(target) + TEMPORARY_NAME;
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
    if (::fchmod(descriptor, permissions) != 0 || (file = ::fdopen(descriptor, "w")) == nullptr) {
        const int error = errno;
        ::close(descriptor);
        forgetTemporary();
        return error;
    }
    return 0;
}

bool OutputFile::closeStream() {
    bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
    written = std::fclose(file) == 0 && written;
    file = nullptr;
    return written;
}

OutputFile::Outcome OutputFile::commit(int& error) {
    if (!closeStream()) {
        forgetTemporary();
        return Outcome::WRITE_FAILED;
    }
    if (temporary.empty()) {
        return Outcome::WRITTEN;
    }
    GuardedSignalsBlocked blocked;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        unguardTemporary();
        temporary.clear();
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
