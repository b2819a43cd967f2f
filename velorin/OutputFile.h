// OutputFile: the file named with --out, replaced whole or not at all.
//
// A target that is a regular file, or that does not exist, is written as a
// new temporary file in the directory of the file the name resolves to
// (symbolic links followed, so that a link stays a link) and renamed over
// that file by commit(), only after the last byte was written, flushed and
// closed. The new file gets the permission bits of the file it replaces, or
// 0666 less the umask. An existing target of any other kind (a device, a
// named pipe) is written in place.
//
// While the temporary file exists, SIGINT, SIGTERM and SIGHUP (those not
// ignored) remove it and then end the process by the same signal, with its
// default action. Whatever ends the writing without commit() (a failure, an
// exception passing through, the destructor) removes the temporary file and
// leaves the target as it was. One OutputFile at a time holds a temporary
// file.
//
// Nothing here throws but std::bad_alloc from the path texts; the errors of
// the system come back as error numbers.
#ifndef VELORIN_COMMAND_OUTPUTFILE_H
#define VELORIN_COMMAND_OUTPUTFILE_H

#include <cstdio>
#include <string>

class OutputFile {
public:
    enum class Outcome {
        WRITTEN,
        // Writing, flushing or closing the stream failed.
        WRITE_FAILED,
        // The temporary file could not be renamed over the target.
        NOT_REPLACED,
    };

    // name: the target as given (the caller keeps the text).
    explicit OutputFile(const char* name);
    // Removes the temporary file unless it was committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the stream to write the document into; answers 0, or the error
    // number: the target may not be written (EACCES for a read-only file),
    // its links cannot be followed, or the temporary file (or, in place, the
    // target) cannot be opened.
    int open();
    // The open stream (borrowed, closed by commit or discard); null before
    // open() succeeded.
    std::FILE* stream() const { return file; }
    // Flushes and closes the stream and puts the written file in place; on
    // NOT_REPLACED `error` holds the rename's error number. After anything
    // but WRITTEN nothing is left of the temporary file.
    Outcome commit(int& error);
    // Closes the stream and removes the temporary file.
    void discard();

private:
    // A new temporary file beside the target, with these permission bits.
    int openTemporary(unsigned permissions);
    bool closeStream();
    void forgetTemporary();

    const char* name;
    std::FILE* file;
    std::string temporary;
    std::string target;
};

#endif
