#include <corvane/StringBuffer.h>

#include <corvane/IndexOutOfBoundsException.h>
#include <corvane/TextTooLongException.h>

#include <cstring>

namespace corvane {
namespace base {

namespace {

using ::corvane::exceptions::IndexOutOfBoundsException;
using ::corvane::exceptions::TextTooLongException;

// The value of one hexadecimal digit; any other character counts as 0.
int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return 0;
}

} // namespace

// Only the bytes up to the NUL are ever read, so the array is not zero-filled.
StringBuffer::StringBuffer()
    : capacity(INITIAL_CAPACITY), length(0), buf(new char[INITIAL_CAPACITY]), content(nullptr) {
    buf[0] = '\0';
}

StringBuffer::~StringBuffer() {
    delete[] buf;
    delete content;
}

StringBuffer* StringBuffer::clone() const {
    StringBuffer* twin = new StringBuffer();
    twin->append(buf);
    return twin;
}

void StringBuffer::clear() {
    delete[] buf;
    delete content;
    content = nullptr;
    capacity = INITIAL_CAPACITY;
    length = 0;
    buf = new char[INITIAL_CAPACITY];
    buf[0] = '\0';
}

// Doubles the array when one more character would leave no room for the NUL.
void StringBuffer::ensureRoomForOneMore() {
    ensureRoomFor(1);
}

::std::int64_t StringBuffer::grownCapacity(::std::int64_t capacity, ::std::int64_t length) {
    if (length > LARGEST_LENGTH) {
        return 0;
    }
    // LARGEST_LENGTH + 1 is a power of two, so doubling from a power of two
    // stops at or before it and the loop cannot overflow.
    while (length >= capacity) {
        capacity *= 2;
    }
    return capacity;
}

// Grows the array until count more characters leave room for the NUL: the
// capacity that count single appends would reach, with one copy at most.
// The new array is in place before anything changes, so a refusal or a
// failed allocation leaves the buffer as it was.
void StringBuffer::ensureRoomFor(::std::int64_t count) {
    if (count > LARGEST_LENGTH - length) {
        throw new TextTooLongException("text longer than 2147483647 bytes");
    }
    ::std::int64_t needed = grownCapacity(capacity, length + count);
    if (needed == capacity) {
        return;
    }
    char* larger = new char[static_cast<::std::size_t>(needed)];
    ::std::memcpy(larger, buf, static_cast<::std::size_t>(length + 1));
    delete[] buf;
    buf = larger;
    capacity = needed;
}

void StringBuffer::appendByte(char c) {
    ensureRoomForOneMore();
    buf[length] = c;
    ++length;
    buf[length] = '\0';
}

void StringBuffer::append(const char* text) {
    if (text != nullptr) {
        append(text, static_cast<long>(::std::strlen(text)));
    }
}

void StringBuffer::append(const char* bytes, long count) {
    if (count <= 0) {
        return;
    }
    ensureRoomFor(count);
    ::std::memcpy(buf + length, bytes, static_cast<::std::size_t>(count));
    length += count;
    buf[length] = '\0';
}

void StringBuffer::append(const String& text) {
    append(text.getChars(), text.getLength());
}

void StringBuffer::appendHex(const char* hex) {
    if (hex == nullptr || hex[0] == '\0' || hex[1] == '\0') {
        return;
    }
    const char* digits = (hex[0] == '%' && hex[2] != '\0') ? hex + 1 : hex;
    appendByte(static_cast<char>((16 * hexValue(digits[0]) + hexValue(digits[1])) % 256));
}

bool StringBuffer::isPosition(long pos, long last) const {
    return pos >= 0 && pos <= last;
}

void StringBuffer::insertCharAt(int pos, unsigned int c) {
    if (!isPosition(pos, length)) {
        throw new IndexOutOfBoundsException(static_cast<long>(pos));
    }
    ensureRoomForOneMore();
    ::std::memmove(buf + pos + 1, buf + pos, static_cast<::std::size_t>(length - pos + 1));
    buf[pos] = static_cast<char>(c);
    ++length;
}

void StringBuffer::removeCharAt(int pos) {
    if (!isPosition(pos, length - 1)) {
        throw new IndexOutOfBoundsException(static_cast<long>(pos));
    }
    ::std::memmove(buf + pos, buf + pos + 1, static_cast<::std::size_t>(length - pos));
    --length;
}

void StringBuffer::removeLast() {
    if (length > 0) {
        --length;
        buf[length] = '\0';
    }
}

void StringBuffer::truncate(int newLength) {
    if (newLength >= 0 && newLength < length) {
        length = newLength;
        buf[length] = '\0';
    }
}

// One pass that keeps every other character in order: the same result as
// removing the matches one by one, without moving the tail for each of them.
int StringBuffer::remove(char c) {
    ::std::int64_t kept = 0;
    for (::std::int64_t i = 0; i < length; ++i) {
        if (buf[i] != c) {
            buf[kept++] = buf[i];
        }
    }
    int removed = static_cast<int>(length - kept);
    length = kept;
    buf[length] = '\0';
    return removed;
}

int StringBuffer::replace(char from, char to) {
    int replaced = 0;
    for (::std::int64_t i = 0; i < length; ++i) {
        if (buf[i] == from) {
            buf[i] = to;
            ++replaced;
        }
    }
    return replaced;
}

int StringBuffer::getLength() const {
    return static_cast<int>(length);
}

::std::int64_t StringBuffer::getCapacity() const {
    return capacity;
}

char StringBuffer::charAt(int pos) const {
    if (!isPosition(pos, length - 1)) {
        throw new IndexOutOfBoundsException(static_cast<long>(pos));
    }
    return buf[pos];
}

const char* StringBuffer::getChars() const {
    return buf;
}

String* StringBuffer::asString() const {
    return new String(buf);
}

const String* StringBuffer::getContent() const {
    delete content;
    content = new String(buf);
    return content;
}

} // namespace base
} // namespace corvane
