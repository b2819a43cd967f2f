// GrowingBytes: bytes collected one append after the other, the first
// INLINE_BYTES in the object itself and more on the heap, the heap's block
// doubling (or growing to what is needed) when it fills. A print of a
// typical line collects its text and its markers' events in two of them and
// costs no allocation. The bytes may also be collected in storage the
// caller lends (collectIn), until they outgrow it.
//
// Ownership: owns its bytes, but not lent storage. Throws std::bad_alloc
// when the heap has no room for more.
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
    ~GrowingBytes() { release(); }

    // Collects from now on in the size bytes at storage, which the caller
    // lends while this lives, until they outgrow them; only while nothing
    // has been collected or grown (else nothing changes).
    void collectIn(char* storage, std::size_t size) {
        if (count == 0 && chars == inlineChars) {
            chars = storage;
            capacity = size;
            lent = true;
        }
    }
    // Whether the bytes are still in the storage collectIn lent.
    bool inLentStorage() const { return lent; }
    // Moves the bytes out of lent storage into storage of their own.
    void ownBytes() {
        if (lent) {
            grow(count);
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
    // Out of lent storage the bytes move into the object when they fit.
    void grow(std::size_t needed) {
        if (lent && needed <= sizeof inlineChars) {
            std::memmove(inlineChars, chars, count);
            chars = inlineChars;
            capacity = sizeof inlineChars;
            lent = false;
            return;
        }
        std::size_t larger = capacity * 2;
        if (larger < needed) {
            larger = needed;
        }
        char* moved = new char[larger];
        std::memcpy(moved, chars, count);
        release();
        chars = moved;
        capacity = larger;
        lent = false;
    }
    void release() {
        if (chars != inlineChars && !lent) {
            delete[] chars;
        }
    }

    char* chars;
    std::size_t count;
    std::size_t capacity;
    bool lent = false;
    char inlineChars[INLINE_BYTES];
};

} // namespace velorin

#endif
