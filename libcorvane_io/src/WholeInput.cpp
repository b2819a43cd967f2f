// WholeInput: reads a stream to its end into one growing block, and streams
// that read the block again, replaying a failed read where it happened.
#include <corvane.io/WholeInput.h>

#include <cstring>

#include <corvane/Runtime.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <corvane.io/InputStream.h>
#include <corvane.io.exceptions/IOException.h>

namespace corvane {
namespace io {

using ::corvane::base::Runtime;
using ::corvane::base::String;
using ::corvane::base::StringBuffer;
using ::corvane::io::exceptions::IOException;

namespace {

const long END_OF_INPUT = -1;
const long long FIRST_CAPACITY = 1 << 16;
// The most one read() is asked for: its length is a long, and a system read
// of a few MiB is as fast as a larger one.
const long long LARGEST_READ = 1 << 22;
const char* const OUT_OF_MEMORY = "out of memory while reading the input";

// Reads borrowed bytes; after the last one it answers the end of the input,
// or throws the failure that ended the original reading.
class BytesInputStream : public InputStream {
public:
    BytesInputStream(const char* bytes, long long size, const String* failure)
        : position(bytes), end(bytes + size), failure(failure) {}

    long read() const override {
        if (position == end) {
            return endOfBytes();
        }
        return static_cast<unsigned char>(*position++);
    }

    long read(unsigned char* buffer, long offset, long length) const override {
        if (length <= 0) {
            return 0;
        }
        if (position == end) {
            return endOfBytes();
        }
        const long count = end - position < length ? static_cast<long>(end - position) : length;
        ::std::memcpy(buffer + offset, position, static_cast<::std::size_t>(count));
        position += count;
        return count;
    }

    long readToLineEnd(StringBuffer& line) const override {
        const char* start = position;
        const char* scan = start;
        while (scan != end && *scan != '\n' && *scan != '\r') {
            ++scan;
        }
        line.append(start, static_cast<long>(scan - start));
        if (scan == end) {
            position = end;
            return endOfBytes();
        }
        position = scan + 1;
        return static_cast<unsigned char>(*scan);
    }

private:
    long endOfBytes() const {
        if (failure != nullptr) {
            throw new IOException(failure->getChars());
        }
        return END_OF_INPUT;
    }

    mutable const char* position;
    const char* const end;
    const String* const failure;
};

} // namespace

WholeInput::WholeInput(const InputStream& input)
    : bytes(nullptr), size(0), capacity(0), failure(nullptr) {
    readAll(input);
}

WholeInput::~WholeInput() {
    Runtime::free(bytes);
    delete failure;
}

InputStream* WholeInput::newStream() const { return new BytesInputStream(bytes, size, failure); }

// Each read goes straight into the block's free room; the block doubles when
// it is full, so a large input costs a few dozen reads and moves.
void WholeInput::readAll(const InputStream& input) {
    try {
        for (;;) {
            reserve(size + 1);
            if (failure != nullptr) {
                return;
            }
            const long long room = capacity - size;
            const long wanted = static_cast<long>(room < LARGEST_READ ? room : LARGEST_READ);
            const long count =
                input.read(reinterpret_cast<unsigned char*>(bytes), static_cast<long>(size), wanted);
            if (count < 0) {
                return;
            }
            size += count;
        }
    } catch (IOException* failed) {
        failure = new String(failed->getMessage());
        delete failed;
    }
}

// Room for at least wanted bytes; a block that cannot grow ends the input as
// a failed read.
void WholeInput::reserve(long long wanted) {
    if (wanted <= capacity) {
        return;
    }
    long long grown = capacity == 0 ? FIRST_CAPACITY : capacity * 2;
    while (grown < wanted) {
        grown *= 2;
    }
    void* block = bytes == nullptr
                      ? Runtime::calloc(1, static_cast<unsigned long>(grown))
                      : Runtime::realloc(bytes, static_cast<unsigned long>(grown));
    if (block == nullptr) {
        failure = new String(OUT_OF_MEMORY);
        return;
    }
    bytes = static_cast<char*>(block);
    capacity = grown;
}

} // namespace io
} // namespace corvane
