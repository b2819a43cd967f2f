// Reading the inputs of the run; see InputFile.h.
#include "InputFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/FileInputStream.h>

using corvane::io::FileInputStream;
using corvane::io::exceptions::IOException;

namespace {

// Closes a stream the run opened when the reading ends, however it ends.
class OpenedStream {
public:
    OpenedStream(std::FILE* stream, bool owned) : stream(stream), owned(owned) {}
    ~OpenedStream() {
        // Standard input is not owned and stays open.
        if (owned) {
            std::fclose(stream);
        }
    }
    OpenedStream(const OpenedStream&) = delete;
    OpenedStream& operator=(const OpenedStream&) = delete;

private:
    std::FILE* stream;
    bool owned;
};

// The stream's reader met an error: the system's error number, or EIO when
// the failure left none.
int readWith(const InputReader& reader, std::FILE* stream, long long expectedSize) {
    // Cleared so that a number left by an earlier call is not reported as this failure's; if the
    // read sets none, the 0 becomes EIO below.
    errno = 0;
    try {
        FileInputStream input(static_cast<void*>(stream));
        reader(input, expectedSize);
    } catch (IOException* failure) {
        // Taken before the delete, which may change errno.
        const int error = errno != 0 ? errno : EIO;
        delete failure;
        return error;
    }
    return 0;
}

} // namespace

int readInput(const InputReader& reader, const char* name, bool standardInput,
              std::vector<FileIdentity>& opened) {
    std::FILE* stream = standardInput ? stdin : std::fopen(name, "rb");
    if (stream == nullptr) {
        return errno;
    }
    // From here every return closes a named file; the returned error number is copied before
    // fclose can change errno.
    OpenedStream closer(stream, !standardInput);
    struct stat status;
    if (::fstat(::fileno(stream), &status) != 0) {
        return errno;
    }
    // fopen can succeed on a directory, so it is refused here, before its identity is recorded.
    if (S_ISDIR(status.st_mode)) {
        return EISDIR;
    }
    // Recorded before reading, so a file whose read fails midway is listed too.
    if (!standardInput) {
        opened.push_back(FileIdentity{status.st_dev, status.st_ino});
    }
    return readWith(reader, stream, S_ISREG(status.st_mode) ? status.st_size : 0);
}

bool isOneOf(const char* name, const std::vector<FileIdentity>& identities) {
    struct stat status;
    // stat follows symbolic links, so a link to an input matches that input; a name that does not
    // exist yet matches none.
    if (::stat(name, &status) != 0) {
        return false;
    }
    for (const FileIdentity& identity : identities) {
        // Inode numbers are unique only within one device, so both must agree.
        if (identity.device == status.st_dev && identity.inode == status.st_ino) {
            return true;
        }
    }
    return false;
}
