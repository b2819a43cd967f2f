// BufferedOutputStream: an OutputStream that collects what is written to it
// in a buffer of its own and hands it to the stream below in blocks of the
// buffer's size, so that a text made of many small writes (a page: tags,
// words, line ends) reaches the system in few large ones.
//
// Every block handed on is the full buffer, except the bytes handed on by
// flush(), close() and the destructor. A write that does not fit fills the
// buffer first; of what is left, the whole blocks go to the stream below at
// once, past the buffer, and the rest is collected. So the stream below sees
// the same bytes in the same order as the writes, cut into blocks of the
// buffer's size.
//
// The free part of the buffer can be lent (lendRoom) for a writer to put its
// bytes there itself; takeLent then counts them as written, as a write of
// the same bytes would, full buffer handed on included.
//
// Failures: nothing is reported here, as OutputStream reports nothing. A
// write that fails, fails at the stream below when a block is handed on,
// and that stream (for a File, its system stream's error state) keeps it: a
// caller that must know flushes this stream and then asks the one below.
//
// Ownership: made from a stream reference it borrows the stream below and
// leaves it open; made from a pointer it owns it, closes it in close() and
// deletes it with itself. The buffer is a counted block of the object
// layer (Runtime::malloc). clone() returns a new BufferedOutputStream of the
// same capacity owning a clone of the stream below; the caller deletes it.
// getIOEndPoint() answers null: the end point is the stream below's.
// Throws: the constructors and clone() throw ::std::bad_alloc (by value)
// when the buffer cannot be had, and then leave nothing behind (a stream
// given by pointer is deleted); nothing else here throws.
#ifndef CORVANE_IO_BUFFEREDOUTPUTSTREAM_H
#define CORVANE_IO_BUFFEREDOUTPUTSTREAM_H

#include <corvane.io/OutputStream.h>

namespace corvane {
namespace io {

class BufferedOutputStream : public OutputStream {
public:
    // The size of the buffer unless another is given: 64 KiB, a multiple
    // of the block size of every system stream.
    static constexpr long DEFAULT_CAPACITY = 1L << 16;

    // Borrows below; capacity counts at least 1.
    explicit BufferedOutputStream(OutputStream& below, long capacity = DEFAULT_CAPACITY);
    // Takes ownership of below.
    explicit BufferedOutputStream(OutputStream* below, long capacity = DEFAULT_CAPACITY);
    BufferedOutputStream(const BufferedOutputStream&) = delete;
    BufferedOutputStream& operator=(const BufferedOutputStream&) = delete;
    // Hands on what is collected and flushes the stream below.
    ~BufferedOutputStream() override;

    // The stream below's open().
    bool open() override;
    // Hands on what is collected and flushes the stream below; an owned one
    // is closed then.
    void close() const override;
    // Hands on what is collected, then flushes the stream below.
    void flush() const override;
    using OutputStream::write;
    void write(unsigned char byte) const override;
    void write(const unsigned char* data, long offset, long length) const override;
    // The buffer's free part: none (null, room 0) while it is full, which
    // only a single-byte write leaves it.
    unsigned char* lendRoom(long& room) const override;
    void takeLent(long count) const override;
    // A new stream of the same capacity owning a clone of the stream below;
    // the caller deletes it.
    BufferedOutputStream* clone() const override;

    long getCapacity() const { return capacity; }
    // The bytes written and not yet handed on.
    long getCollected() const { return used; }

private:
    BufferedOutputStream(OutputStream* below, bool borrowsBelow, long capacity);
    void handOn() const;

    const bool borrowsBelow;
    OutputStream* const below;
    const long capacity;
    unsigned char* const bytes;
    // The writes are const, as the stream's interface has them.
    mutable long used;
};

} // namespace io
} // namespace corvane

#endif
