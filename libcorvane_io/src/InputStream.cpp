/*
 * Reads bytes and lines from an end point, which a stream built from a pointer owns and one built
 * from a reference only borrows. Closing and destruction touch only an owned end point. Without an
 * end point the reads answer -1, the same value that marks the end of input.
 */
#include <corvane.io/InputStream.h>

#include <cstring>

#include <corvane/StringBuffer.h>

namespace corvane {
namespace io {

InputStream::InputStream() : borrowed(false), endPoint(nullptr) {}

// The stream itself only reads through a borrowed end point (const). The one
// caller that changes it, FileInputStream::open, is reached only from
// constructors that were given a non-const File.
InputStream::InputStream(const IEndPoint& endPoint)
    : borrowed(true), endPoint(const_cast<IEndPoint*>(&endPoint)) {}

InputStream::InputStream(IEndPoint* endPoint) : borrowed(false), endPoint(endPoint) {}

InputStream::~InputStream() {
    if (!borrowed) {
        delete endPoint;
    }
}

void InputStream::close() {
    if (!borrowed && endPoint) {
        endPoint->close();
    }
}

long InputStream::read() const {
    unsigned char byte = 0;
    if (!endPoint || endPoint->read(&byte, 1) <= 0) {
        return -1;
    }
    // Being unsigned, a byte of 0xFF comes back as 255 and cannot be mistaken for -1.
    return byte;
}

long InputStream::read(unsigned char* buffer, long offset, long length) const {
    if (!endPoint) {
        return -1;
    }
    long count = endPoint->read(buffer + offset, length);
    return count > 0 ? count : -1;
}

namespace {

const long END_OF_INPUT = -1;
const long LINE_FEED = 10;
const long CARRIAGE_RETURN = 13;

} // namespace

long InputStream::readToLineEnd(::corvane::base::StringBuffer& line) const {
    return endPoint ? endPoint->readToLineEnd(line) : END_OF_INPUT;
}

// textEnd counts from the start of the buffer, not of the new line: with "ab" already held and
// "c", 0, "d" appended, start is 2 and textEnd 3; without a zero byte it is the whole length.
long InputStream::readLineText(::corvane::base::StringBuffer& line, long& textEnd) const {
    const long start = line.getLength();
    const long end = readToLineEnd(line);
    const char* chars = line.getChars();
    const void* zero =
        ::std::memchr(chars + start, 0, static_cast<::std::size_t>(line.getLength() - start));
    textEnd = zero != nullptr ? static_cast<const char*>(zero) - chars : line.getLength();
    return end;
}

// The line end is consumed but not appended; after a carriage return, a following line feed stays
// unread.
long InputStream::readToLineEndByRead(::corvane::base::StringBuffer& line) const {
    for (long c = read(); c != END_OF_INPUT; c = read()) {
        if (c == LINE_FEED || c == CARRIAGE_RETURN) {
            return c;
        }
        line.append(c);
    }
    return END_OF_INPUT;
}

const IEndPoint* InputStream::getIEndPoint() const {
    return endPoint;
}

} // namespace io
} // namespace corvane
