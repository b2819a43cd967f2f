// MemoryEndPoint: an end point over memory, so that the streams, the line
// parser and the writers can be driven without files: reads take the bytes
// it was made with, in order, and writes append to its output.
//
// Use it through the streams' borrowing constructors:
//   MemoryEndPoint memory(bytes, size);
//   corvane::io::InputStream input(memory);    // reads the bytes
//   corvane::io::OutputStream output(memory);  // appends to memory.written()
//
// Ownership: the end point copies the input bytes; written() is borrowed,
// valid while the end point lives. clone() gives a new end point over the
// same input from its start, with an empty output; the caller deletes it.
// Nothing here throws.
#ifndef VELORIN_TESTS_SUPPORT_MEMORYENDPOINT_H
#define VELORIN_TESTS_SUPPORT_MEMORYENDPOINT_H

#include <cstddef>
#include <cstring>
#include <string>

#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/IEndPoint.h>
#include <corvane/Object.h>

class MemoryEndPoint : public corvane::Object, public corvane::io::IEndPoint {
public:
    MemoryEndPoint() = default;
    MemoryEndPoint(const void* bytes, std::size_t size)
        : input(static_cast<const char*>(bytes), size) {}
    explicit MemoryEndPoint(const std::string& bytes) : input(bytes) {}
    MemoryEndPoint(const MemoryEndPoint&) = delete;

    long read(unsigned char* buffer, long length) const override {
        if (length <= 0) {
            return 0;
        }
        std::size_t count = input.size() - readPosition;
        if (count > static_cast<std::size_t>(length)) {
            count = static_cast<std::size_t>(length);
        }
        std::memcpy(buffer, input.data() + readPosition, count);
        readPosition += count;
        return static_cast<long>(count);
    }

    long write(const unsigned char* data, long length) const override {
        if (length <= 0) {
            return 0;
        }
        output.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
        return length;
    }

    void flush() const override {}
    void close() override {}

    MemoryEndPoint* clone() const override { return new MemoryEndPoint(input); }

    // Everything written so far; borrowed.
    const std::string& written() const { return output; }

private:
    std::string input;
    // The streams call read() and write() through const references.
    mutable std::size_t readPosition = 0;
    mutable std::string output;
};

// Delivers its bytes, then fails every read, as a disk that went away would:
// the read throws a new IOException (the catcher deletes it).
class FailingEndPoint : public MemoryEndPoint {
public:
    explicit FailingEndPoint(const std::string& bytes) : MemoryEndPoint(bytes) {}

    long read(unsigned char* buffer, long length) const override {
        const long count = MemoryEndPoint::read(buffer, length);
        if (count == 0) {
            throw new corvane::io::exceptions::IOException("the disk went away");
        }
        return count;
    }
};

#endif
