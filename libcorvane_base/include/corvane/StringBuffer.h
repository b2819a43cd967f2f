// StringBuffer: a growable, mutable buffer of single-byte characters, for
// building text one character or one string at a time.
//
// The buffer starts with a capacity of 256 bytes and doubles it whenever an
// append or insert would leave no room for the terminating NUL, so appends
// are amortised constant time; it shrinks only by clear() (truncate() keeps
// the capacity). The held text is always NUL-terminated.
//
// Ownership: asString() and clone() return new objects; the caller deletes
// them. getChars() is borrowed: valid until the next change of the buffer.
// getContent() is borrowed: the buffer owns it, and it stays valid until the
// next getContent(), clear() or the buffer's destruction.
// Sizes: the capacity and the length are kept in 64 bits, so growth never
// wraps; the length stays at most LARGEST_LENGTH, the largest an int answer
// of getLength() can carry.
// Throws (as pointers to new objects; the catcher deletes them):
//   charAt(), insertCharAt() and removeCharAt(): a
//     corvane::exceptions::IndexOutOfBoundsException carrying the position
//     when it is out of range;
//   every append and insertCharAt(): a
//     corvane::exceptions::TextTooLongException when the text would grow past
//     LARGEST_LENGTH characters, and std::bad_alloc (not a pointer) when the
//     larger array cannot be had.
// After any of these the buffer is unchanged.
// Not copyable by construction (use clone()) nor assignable.
#ifndef CORVANE_BASE_STRINGBUFFER_H
#define CORVANE_BASE_STRINGBUFFER_H

#include <corvane/ICloneable.h>
#include <corvane/Object.h>
#include <corvane/String.h>

#include <climits>
#include <cstdint>

namespace corvane {
namespace base {

class StringBuffer : public Object, public ICloneable {
public:
    static constexpr int INITIAL_CAPACITY = 256;
    // The most characters a buffer holds: getLength() answers an int.
    static constexpr ::std::int64_t LARGEST_LENGTH = INT_MAX;

    // The capacity that growth from capacity reaches to hold length
    // characters and the NUL (capacity itself when it has room already): the
    // doubling that single appends would do. 0 when length is above
    // LARGEST_LENGTH, which the buffer refuses.
    static ::std::int64_t grownCapacity(::std::int64_t capacity, ::std::int64_t length);

    StringBuffer();
    StringBuffer(const StringBuffer&) = delete;
    ~StringBuffer() override;

    // A new buffer holding the same text; the caller deletes it.
    StringBuffer* clone() const override;

    // Drops the text and getContent()'s String; capacity back to 256.
    void clear();

    // Appends one character: the low byte of c. Inline: the tokenizers, the
    // byte readers and the HTML writer's entity pass append one character at
    // a time.
    void append(long c) {
        if (length + 1 < capacity) {
            buf[length] = static_cast<char>(c);
            buf[++length] = '\0';
        } else {
            appendByte(static_cast<char>(c));
        }
    }
    // Appends every byte of the NUL-terminated text.
    void append(const char* text);
    // Appends the count bytes at bytes, zero bytes included, as count
    // single-character appends would (the same text, the same capacity).
    void append(const char* bytes, long count);
    void append(const String& text);
    // Appends the byte written as two hexadecimal digits, "41", "4a" or
    // "%41" (digits other than 0-9, A-F, a-f count as 0). A text of fewer than
    // two characters appends nothing; "%" with one more character counts the
    // "%" as the digit 0.
    void appendHex(const char* hex);

    // Inserts the low byte of c before pos; pos == getLength() appends.
    // Throws IndexOutOfBoundsException(pos) unless 0 <= pos <= getLength().
    void insertCharAt(int pos, unsigned int c);
    // Throws IndexOutOfBoundsException(pos) unless 0 <= pos < getLength().
    void removeCharAt(int pos);
    // Removes the last character; no effect on an empty buffer.
    void removeLast();
    // Cuts the text to its first length characters; no effect unless the
    // text is longer. The capacity stays, so a buffer used for one text
    // after another is not allocated again.
    void truncate(int length);
    // Removes every occurrence of c; answers how many were removed.
    int remove(char c);
    // Replaces every occurrence of from by to; answers how many were replaced.
    int replace(char from, char to);

    int getLength() const;
    // The size of the character array in bytes (always above getLength()).
    ::std::int64_t getCapacity() const;
    // Throws IndexOutOfBoundsException(pos) unless 0 <= pos < getLength().
    char charAt(int pos) const;
    // The text; borrowed, valid until the next change of the buffer.
    const char* getChars() const;

    // A new String with a copy of the text; the caller deletes it.
    String* asString() const;
    // A String with a copy of the text, owned by the buffer; it replaces (and
    // deletes) the one returned by the previous call.
    const String* getContent() const;

private:
    void ensureRoomForOneMore();
    void ensureRoomFor(::std::int64_t count);
    void appendByte(char c);
    bool isPosition(long pos, long last) const;

    ::std::int64_t capacity;
    ::std::int64_t length;
    char* buf;
    mutable const String* content;
};

} // namespace base
} // namespace corvane

#endif
