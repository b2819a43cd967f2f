// OutputFile: the file named with --out, replaced whole or not at all.
//
// The name is followed through its symbolic links as the system's protected
// links rule would let it be (a link in a folder that is both sticky and
// writable by all, such as /tmp, only when the link belongs to the caller or
// to the folder's owner); a link that rule forbids makes open() answer
// EACCES, so that a link planted by another user cannot turn a run into the
// replacement of a file of its choice.
//
// A target that is a regular file, or that does not exist, is replaced: the
// document goes into a new file in the directory of the file the name
// resolves to (so that a link stays a link), which commit() puts in its place
// by a rename, only after the last byte was written, flushed and closed. The
// new file gets the permission bits of the file it replaces, or 0666 less the
// umask. Where the system offers files without a name (Linux O_TMPFILE, and
// /proc to link them by), the new file has none while it is written: it is
// linked under a temporary name, with the guarded signals held back, and
// renamed over the target at once, so that even SIGKILL during the writing
// leaves nothing behind. Elsewhere, or where the file system refuses such
// files, the new file is a named temporary file from the start.
//
// While a temporary name exists, each signal whose default action ends the
// process (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
// SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF; those the process does not ignore)
// removes the temporary file and then ends the process by the same signal,
// with its default action. Whatever ends the writing without commit() (a
// failure, an exception passing through, the destructor) removes the
// temporary file and leaves the target as it was. One OutputFile at a time
// holds a temporary file.
//
// An existing target of another kind (a character or block device, a named
// pipe, a socket) is written in place; a directory is refused with EISDIR.
//
// Nothing here throws but std::bad_alloc from the path texts; the errors of
// the system come back as error numbers.
#ifndef VELORIN_COMMAND_OUTPUTFILE_H
#define VELORIN_COMMAND_OUTPUTFILE_H

#include <signal.h>

#include <cstdio>
#include <string>

class OutputFile {
public:
    enum class Outcome {
        WRITTEN,
        // Writing, flushing or closing the stream failed.
        WRITE_FAILED,
        // The new file could not be given its name (linked or renamed).
        NOT_REPLACED,
    };

    // name: the target as given (the caller keeps the text).
    explicit OutputFile(const char* name);
    // Removes the temporary file unless it was committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the stream to write the document into; answers 0, or the error
    // number: the target may not be written (EACCES for a read-only file or a
    // link the protected links rule forbids), it is a directory (EISDIR), its
    // links cannot be followed, or the new file (or, in place, the target)
    // cannot be opened.
    int open();
    // The open stream (borrowed, closed by commit or discard); null before
    // open() succeeded.
    std::FILE* stream() const { return file; }
    // Flushes and closes the stream and puts the written file in place; on
    // NOT_REPLACED `error` holds the error number of the link or the rename.
    // After anything but WRITTEN nothing is left of the new file.
    Outcome commit(int& error);
    // Closes the stream and removes the temporary file.
    void discard();

private:
    // A new file beside the target, with these permission bits: one without
    // a name where the system has them, else a named temporary file.
    int openReplacement(unsigned permissions);
    // Answers -1 when the system or the file system has no files without a
    // name, so that a named one is made instead.
    int openNameless(const std::string& directory, unsigned permissions);
    int openNamed(const std::string& directory, unsigned permissions);
    int openInPlace();
    // The nameless file linked under a new temporary name; with the guarded
    // signals blocked.
    int linkNameless();
    Outcome commitNameless(int& error);
    // With the guarded signals blocked.
    Outcome renameOverTarget(int& error);
    bool closeStream();
    void forgetTemporary();

    const char* name;
    std::FILE* file;
    // The name of the new file while it has one that is not the target's.
    std::string temporary;
    // The file the name resolves to.
    std::string target;
    // Whether the stream writes a new file that has no name yet.
    bool nameless;
};

// While it lives, SIGXFSZ is ignored, so that a write past the limit of the
// file size (ulimit -f) fails with EFBIG, as a write to a full disk fails,
// instead of ending the process.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored();
    ~FileSizeSignalIgnored();
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction replaced;
};

#endif
