// WholeInput: reads a stream to its end into a chain of blocks, and streams
// that read the blocks again, replaying a failed read where it happened.
#include <corvane.io/WholeInput.h>

#include <cstring>
#include <memory>
#include <new>

#include <corvane.core/Bytes.h>
#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/InputStream.h>
#include <corvane/Runtime.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>

namespace corvane {
namespace io {

using ::corvane::base::Runtime;
using ::corvane::base::String;
using ::corvane::base::StringBuffer;
using ::corvane::io::exceptions::IOException;

namespace {

const long END_OF_INPUT = -1;
const long long FIRST_BLOCK = 1 << 16;
// Also the most one read() is asked for: its length is a long, and a system
// read of a few MiB is as fast as a larger one.
const long long LARGEST_BLOCK = 1 << 22;

typedef ::std::vector<WholeInput::Block> Blocks;

// Reads borrowed blocks in order; after the last byte it answers the end of
// the input, or throws the failure that ended the original reading.
class BlocksInputStream : public InputStream {
public:
    BlocksInputStream(const Blocks& blocks, const String* failure)
        : blocks(blocks), failure(failure), block(0), offset(0) {}

    long read() const override {
        if (!hasMore()) {
            return endOfBytes();
        }
        return static_cast<unsigned char>(blocks[block].bytes[offset++]);
    }

    long read(unsigned char* buffer, long start, long length) const override {
        if (length <= 0) {
            return 0;
        }
        if (!hasMore()) {
            return endOfBytes();
        }
        const long long left = blocks[block].size - offset;
        const long count = left < length ? static_cast<long>(left) : length;
        ::std::memcpy(buffer + start, blocks[block].bytes + offset,
                      static_cast<::std::size_t>(count));
        offset += count;
        return count;
    }

    long readToLineEnd(StringBuffer& line) const override { return takeLine(line, nullptr); }

    long readLineText(StringBuffer& line, long& textEnd) const override {
        return takeLine(line, &textEnd);
    }

private:
    // Moves past spent blocks; false when no byte is left.
    bool hasMore() const {
        while (block < blocks.size() && offset == blocks[block].size) {
            ++block;
            offset = 0;
        }
        return block < blocks.size();
    }

    // The bytes up to the next line end, appended to line; a line may run
    // over the end of a block into the next ones. One search per run finds
    // the line end, and on the way the zero byte that ends the line's text,
    // noted in *textEnd when asked (a zero byte inside a line is rare: the
    // search goes on past it).
    long takeLine(StringBuffer& line, long* textEnd) const {
        long zeroAt = -1;
        while (hasMore()) {
            const WholeInput::Block& current = blocks[block];
            const char* start = current.bytes + offset;
            const long left = static_cast<long>(current.size - offset);
            long scan = ::corvane::core::base::Bytes_findLineEnd(start, left);
            while (scan < left && start[scan] == '\0') {
                if (zeroAt < 0) {
                    zeroAt = line.getLength() + scan;
                }
                ++scan;
                scan += ::corvane::core::base::Bytes_findLineEnd(start + scan, left - scan);
            }
            line.append(start, scan);
            offset += scan;
            if (scan < left) {
                ++offset;
                noteTextEnd(line, zeroAt, textEnd);
                return static_cast<unsigned char>(start[scan]);
            }
        }
        const long end = endOfBytes();
        noteTextEnd(line, zeroAt, textEnd);
        return end;
    }

    static void noteTextEnd(const StringBuffer& line, long zeroAt, long* textEnd) {
        if (textEnd != nullptr) {
            *textEnd = zeroAt >= 0 ? zeroAt : line.getLength();
        }
    }

    long endOfBytes() const {
        if (failure != nullptr) {
            throw new IOException(failure->getChars());
        }
        return END_OF_INPUT;
    }

    const Blocks& blocks;
    const String* const failure;
    mutable Blocks::size_type block;
    mutable long long offset;
};

} // namespace

WholeInput::WholeInput(const InputStream& input) : WholeInput(input, 0) {}

WholeInput::WholeInput(const InputStream& input, long long expectedSize)
    : size(0), failure(nullptr) {
    try {
        if (expectedSize > 0) {
            addBlock(expectedSize + 1);
        }
        readAll(input);
    } catch (...) {
        release();
        throw;
    }
}

WholeInput::~WholeInput() {
    release();
}

void WholeInput::release() {
    for (const Block& block : blocks) {
        Runtime::free(block.bytes);
    }
    blocks.clear();
    delete failure;
    failure = nullptr;
}

InputStream* WholeInput::newStream() const {
    return new BlocksInputStream(blocks, failure);
}

// Each read goes straight into the free room of the last block.
void WholeInput::readAll(const InputStream& input) {
    try {
        for (;;) {
            Block* block = blockWithRoom();
            const long count = input.read(reinterpret_cast<unsigned char*>(block->bytes),
                                          static_cast<long>(block->size),
                                          static_cast<long>(block->capacity - block->size));
            if (count < 0) {
                return;
            }
            block->size += count;
            size += count;
        }
    } catch (IOException* failed) {
        const ::std::unique_ptr<IOException> owned(failed);
        failure = new String(failed->getMessage());
    }
}

WholeInput::Block* WholeInput::blockWithRoom() {
    if (!blocks.empty() && blocks.back().size < blocks.back().capacity) {
        return &blocks.back();
    }
    return addBlock(blocks.empty()
                        ? FIRST_BLOCK
                        : (blocks.back().capacity < LARGEST_BLOCK ? blocks.back().capacity * 2
                                                                  : LARGEST_BLOCK));
}

WholeInput::Block* WholeInput::addBlock(long long capacity) {
    // Not zeroed: every byte is written by a read before it is read.
    void* bytes = Runtime::malloc(static_cast<unsigned long>(capacity));
    if (bytes == nullptr) {
        throw ::std::bad_alloc();
    }
    try {
        blocks.push_back(Block{static_cast<char*>(bytes), 0, capacity});
    } catch (...) {
        Runtime::free(bytes);
        throw;
    }
    return &blocks.back();
}

long WholeInput::findLineEnd(const char* bytes, long length) {
    return ::corvane::core::base::Bytes_findLineEnd(bytes, length);
}

} // namespace io
} // namespace corvane
