// BufferedOutputStream: the collecting buffer between the writers and the
// stream to the system; see the header for how writes become blocks.
#include <corvane.io/BufferedOutputStream.h>

#include <cstring>
#include <new>

#include <corvane/Runtime.h>

namespace corvane {
namespace io {

using ::corvane::base::Runtime;

namespace {

// Keeps the capacity at 1 or more: with 0, the single-byte write would store past the buffer and
// the block write would divide by zero.
long atLeastOne(long capacity) {
    return capacity < 1 ? 1 : capacity;
}

// The buffer, or std::bad_alloc; an owned stream below is deleted then, as
// the stream would have deleted it.
unsigned char* newBuffer(long capacity, OutputStream* owned) {
    void* block = Runtime::malloc(static_cast<unsigned long>(capacity));
    if (block == nullptr) {
        delete owned;
        throw ::std::bad_alloc();
    }
    return static_cast<unsigned char*>(block);
}

} // namespace

BufferedOutputStream::BufferedOutputStream(OutputStream& below, long capacity)
    : BufferedOutputStream(&below, true, capacity) {}

BufferedOutputStream::BufferedOutputStream(OutputStream* below, long capacity)
    : BufferedOutputStream(below, false, capacity) {}

// Inside the initializers, capacity means the raw argument rather than the member, so the buffer
// size is clamped again to match the stored capacity.
BufferedOutputStream::BufferedOutputStream(OutputStream* below, bool borrowsBelow, long capacity)
    : borrowsBelow(borrowsBelow), below(below), capacity(atLeastOne(capacity)),
      bytes(newBuffer(atLeastOne(capacity), borrowsBelow ? nullptr : below)), used(0) {}

BufferedOutputStream::~BufferedOutputStream() {
    // The collected bytes go down before the buffer is freed and before an owned stream is
    // deleted; in another order they would be lost.
    handOn();
    below->flush();
    Runtime::free(bytes);
    if (!borrowsBelow) {
        delete below;
    }
}

bool BufferedOutputStream::open() {
    return below->open();
}

void BufferedOutputStream::close() const {
    flush();
    if (!borrowsBelow) {
        below->close();
    }
}

void BufferedOutputStream::flush() const {
    handOn();
    below->flush();
}

void BufferedOutputStream::handOn() const {
    if (used > 0) {
        below->write(bytes, 0, used);
        used = 0;
    }
}

void BufferedOutputStream::write(unsigned char byte) const {
    // A byte that fills the buffer stays there; the full buffer is handed on only when the next
    // write needs room.
    if (used == capacity) {
        handOn();
    }
    bytes[used++] = byte;
}

void BufferedOutputStream::write(const unsigned char* data, long offset, long length) const {
    if (length <= 0) {
        return;
    }
    const unsigned char* from = data + offset;
    // Strictly less, so a block that exactly fills the buffer takes the path below and is handed
    // on at once, leaving used at 0.
    if (length < capacity - used) {
        ::std::memcpy(bytes + used, from, static_cast<::std::size_t>(length));
        used += length;
        return;
    }
    const long room = capacity - used;
    ::std::memcpy(bytes + used, from, static_cast<::std::size_t>(room));
    used = capacity;
    handOn();
    from += room;
    length -= room;
    // The largest multiple of capacity goes down directly, without a copy. With capacity 8, used 5
    // and length 20: 3 bytes complete the buffer, 17 remain, 16 are written from the caller's data
    // and 1 is kept.
    const long wholeBlocks = length - length % capacity;
    if (wholeBlocks > 0) {
        below->write(from, 0, wholeBlocks);
    }
    ::std::memcpy(bytes, from + wholeBlocks, static_cast<::std::size_t>(length - wholeBlocks));
    used = length - wholeBlocks;
}

unsigned char* BufferedOutputStream::lendRoom(long& room) const {
    // Room is 0 when single-byte writes have just filled the buffer; the answer is then null,
    // although a later write would make room.
    room = capacity - used;
    return room > 0 ? bytes + used : nullptr;
}

// A full buffer is handed on at once, as write() hands it on.
void BufferedOutputStream::takeLent(long count) const {
    if (count <= 0) {
        return;
    }
    // Limits count to the room left, so used never exceeds capacity.
    used += count < capacity - used ? count : capacity - used;
    if (used == capacity) {
        handOn();
    }
}

BufferedOutputStream* BufferedOutputStream::clone() const {
    // The clone starts with an empty buffer: bytes still held here are not carried over. It owns
    // the cloned stream.
    return new BufferedOutputStream(below->clone(), capacity);
}

} // namespace io
} // namespace corvane
