// WholeInput: everything an input stream delivers, read once into memory, and
// streams that read those bytes again as often as wanted.
//
// A converter that reads its input more than once reads it from here: a file,
// a named pipe and standard input alike are taken from the system once, and a
// file that changes meanwhile cannot give two readings that disagree. Sizes
// are 64-bit. The bytes are held in blocks of the counted allocator, each
// filled before the next is taken (64 KiB, doubling up to 4 MiB): the input
// is never moved while it grows, so it costs its size and at most one
// block's slack, whichever allocator serves the blocks. Given the size the
// input is expected to have (a regular file's), the first block holds that
// size and one byte more: an input of that size takes one block, whose
// lines a reader can take in place, and the last read finds the end in it.
//
// A read that fails ends the bytes where it failed and is remembered: every
// stream over the bytes then delivers them and fails where the original did,
// with an IOException of the same message, so that a reader meets the failure
// at the same point of the input as it would have met it on the original.
//
// Ownership: the input borrows the stream it is read from only while it is
// constructed. newStream() returns a new InputStream over the bytes; the caller deletes it
// before the input. Out of memory, the constructor and newStream() throw
// ::std::bad_alloc (by value) and leave nothing behind; nothing else here
// throws except the streams' replayed failure.
// Inputs are neither copyable nor assignable.
#ifndef CORVANE_IO_WHOLEINPUT_H
#define CORVANE_IO_WHOLEINPUT_H

#include <vector>

#include <corvane/Object.h>

namespace corvane {
namespace base {
class String;
} // namespace base
} // namespace corvane

namespace corvane {
namespace io {

class InputStream;

class WholeInput : public ::corvane::Object {
public:
    // Reads input to its end (or to a failed read, which it keeps).
    explicit WholeInput(const InputStream& input);
    // The same for an input expected to hold expectedSize bytes (0 or less:
    // not known); a larger one goes on in further blocks.
    WholeInput(const InputStream& input, long long expectedSize);
    WholeInput(const WholeInput&) = delete;
    WholeInput& operator=(const WholeInput&) = delete;
    ~WholeInput() override;

    long long getSize() const { return size; }
    // True when reading stopped at a failed read rather than at the end.
    bool hasFailed() const { return failure != nullptr; }

    // A new stream over the bytes, from the first; it throws a new
    // IOException (corvane::io::exceptions::IOException*) with the original
    // message where the original read failed. The caller deletes it.
    InputStream* newStream() const;

    // A run of the bytes, in the order read.
    struct Block {
        char* bytes;
        long long size;
        long long capacity;
    };
    // The blocks that hold the bytes, in order (a block may be empty); lent:
    // valid while the input lives. A reader may take its lines in place there.
    const ::std::vector<Block>& getBlocks() const { return blocks; }
    // The message of the failed read, or null when reading reached the end;
    // lent.
    const ::corvane::base::String* getFailure() const { return failure; }

    // Where the text of a line that starts at bytes stops, of length bytes:
    // the offset of the first line feed, carriage return or zero byte, or
    // length when there is none. The one search by which this input's lines
    // are split, for a reader that takes them in place.
    static long findLineEnd(const char* bytes, long length);

private:
    void readAll(const InputStream& input);
    // Takes a new block of capacity bytes. Throws ::std::bad_alloc.
    Block* addBlock(long long capacity);
    // The block that takes the next bytes. Throws ::std::bad_alloc.
    Block* blockWithRoom();
    void release();

    ::std::vector<Block> blocks;
    long long size;
    ::corvane::base::String* failure;
};

} // namespace io
} // namespace corvane

#endif
