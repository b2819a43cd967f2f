#include <corvane/StringBuffer.h>

#include <corvane/IndexOutOfBoundsException.h>
#include <corvane/Math.h>

#include <cstring>

namespace corvane {
namespace base {

namespace {

using ::corvane::exceptions::IndexOutOfBoundsException;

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
void StringBuffer::ensureRoomForOneMore() { ensureRoomFor(1); }

// Doubles the array until count more characters leave room for the NUL: the
// capacity that count single appends would reach, with one copy at most.
void StringBuffer::ensureRoomFor(long count) {
    long needed = static_cast<long>(capacity);
    while (length + count >= needed) {
        needed *= 2;
    }
    if (needed == capacity) {
        return;
    }
    char* larger = new char[needed];
    ::std::memcpy(larger, buf, length + 1);
    delete[] buf;
    buf = larger;
    capacity = static_cast<int>(needed);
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
    length += static_cast<int>(count);
    buf[length] = '\0';
}

void StringBuffer::append(const String& text) { append(text.getChars(), text.getLength()); }

void StringBuffer::appendHex(const char* hex) {
    if (hex == nullptr || hex[0] == '\0' || hex[1] == '\0') {
        return;
    }
    const char* digits = (hex[0] == '%' && hex[2] != '\0') ? hex + 1 : hex;
    appendByte(static_cast<char>((16 * hexValue(digits[0]) + hexValue(digits[1])) % 256));
}

bool StringBuffer::isPosition(long pos, long last) const { return Math::between(pos, 0, last) == pos; }

void StringBuffer::insertCharAt(int pos, unsigned int c) {
    if (!isPosition(pos, length)) {
        throw new IndexOutOfBoundsException(static_cast<long>(pos));
    }
    ensureRoomForOneMore();
    ::std::memmove(buf + pos + 1, buf + pos, length - pos + 1);
    buf[pos] = static_cast<char>(c);
    ++length;
}

void StringBuffer::removeCharAt(int pos) {
    if (!isPosition(pos, length - 1)) {
        throw new IndexOutOfBoundsException(static_cast<long>(pos));
    }
    ::std::memmove(buf + pos, buf + pos + 1, length - pos);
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
    int kept = 0;
    for (int i = 0; i < length; ++i) {
        if (buf[i] != c) {
            buf[kept++] = buf[i];
        }
    }
    int removed = length - kept;
    length = kept;
    buf[length] = '\0';
    return removed;
}

int StringBuffer::replace(char from, char to) {
    int replaced = 0;
    for (int i = 0; i < length; ++i) {
        if (buf[i] == from) {
            buf[i] = to;
            ++replaced;
        }
    }
    return replaced;
}

int StringBuffer::getLength() const { return length; }

int StringBuffer::getCapacity() const { return capacity; }

char StringBuffer::charAt(int pos) const {
    if (!isPosition(pos, length - 1)) {
        throw new IndexOutOfBoundsException(static_cast<long>(pos));
    }
    return buf[pos];
}

const char* StringBuffer::getChars() const { return buf; }

String* StringBuffer::asString() const { return new String(buf); }

const String* StringBuffer::getContent() const {
    delete content;
    content = new String(buf);
    return content;
}

} // namespace base
} // namespace corvane
