// GrowingBytes: bytes collected one append after the other, the first
// INLINE_BYTES in the object itself and more on the heap, the heap's block
// doubling (or growing to what is needed) when it fills. A print of a
// typical line collects its text and its markers' events in two of them and
// costs no allocation.
//
// Ownership: owns its bytes. Throws std::bad_alloc when the heap has no
// room for more.
#ifndef VELORIN_SRC_GROWINGBYTES_H
#define VELORIN_SRC_GROWINGBYTES_H

#include <cstddef>
#include <cstring>

namespace velorin {

template <std::size_t INLINE_BYTES> class GrowingBytes {
public:
    GrowingBytes() : chars(inlineChars), count(0), capacity(sizeof inlineChars) {}
    GrowingBytes(const GrowingBytes&) = delete;
    GrowingBytes& operator=(const GrowingBytes&) = delete;
    ~GrowingBytes() {
        if (chars != inlineChars) {
            delete[] chars;
        }
    }

    const char* data() const { return chars; }
    char* data() { return chars; }
    std::size_t size() const { return count; }
    // How many more bytes fit without growing.
    std::size_t room() const { return capacity - count; }
    // Drops what follows the first size bytes.
    void truncate(std::size_t size) { count = size; }
    // Room for needed bytes in all.
    void reserve(std::size_t needed) {
        if (needed > capacity) {
            grow(needed);
        }
    }
    // Appends length bytes that fit (room()).
    void appendWithin(const char* text, std::size_t length) {
        std::memcpy(chars + count, text, length);
        count += length;
    }
    void append(const char* text, std::size_t length) {
        reserve(count + length);
        appendWithin(text, length);
    }
    GrowingBytes& operator+=(char c) {
        reserve(count + 1);
        chars[count++] = c;
        return *this;
    }

private:
    void grow(std::size_t needed) {
        std::size_t larger = capacity * 2;
        if (larger < needed) {
            larger = needed;
        }
        char* moved = new char[larger];
        std::memcpy(moved, chars, count);
        if (chars != inlineChars) {
            delete[] chars;
        }
        chars = moved;
        capacity = larger;
    }

    char* chars;
    std::size_t count;
    std::size_t capacity;
    char inlineChars[INLINE_BYTES];
};

} // namespace velorin

#endif
