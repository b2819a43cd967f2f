// InputFile: reads one input of the run (a document or a stylesheet) into
// the page through a single open of the file, so that a named pipe or a
// terminal delivers its bytes to the one reader that asks for them.
//
// Nothing here throws an exception of its own; a read failure of the stream
// becomes the error number answered. Any other exception (out of memory)
// passes through, after the file was closed.
#ifndef VELORIN_COMMAND_INPUTFILE_H
#define VELORIN_COMMAND_INPUTFILE_H

#include <sys/types.h>

#include <functional>
#include <vector>

namespace corvane {
namespace io {
class InputStream;
} // namespace io
} // namespace corvane

// A file as the system tells files apart: two names of one file have the
// same identity.
struct FileIdentity {
    dev_t device;
    ino_t inode;
};

// What the run does with an opened input: reads the stream to its end,
// expecting the given size (a regular file's; 0 when not known).
using InputReader = std::function<void(corvane::io::InputStream&, long long)>;

// Opens `name` for reading (standard input, without opening anything, when
// standardInput is true), hands the stream to reader and closes
// what it opened. Answers 0 on success, else the error number: of the open,
// EISDIR for a directory, or of the read that failed. The identity of a
// named file that opened is added to `opened`.
int readInput(const InputReader& reader, const char* name, bool standardInput,
              std::vector<FileIdentity>& opened);

// True when `name` is an existing file with one of the identities.
bool isOneOf(const char* name, const std::vector<FileIdentity>& identities);

#endif
