/*
 * Hands bytes on to an end point and drops them when there is none. The single-byte and formatted
 * writes both go through the block write. A stream built from a pointer closes and deletes its end
 * point; one built from a reference leaves both to the lender.
 */
#include <corvane.io/OutputStream.h>

#include <cstdarg>
#include <new>

#include <corvane.core/CharString.h>

namespace corvane {
namespace io {

using namespace ::corvane::core::base;

OutputStream::OutputStream() : borrowed(false), endPoint(nullptr) {}

OutputStream::OutputStream(IEndPoint& endPoint) : borrowed(true), endPoint(&endPoint) {}

OutputStream::OutputStream(IEndPoint* endPoint) : borrowed(false), endPoint(endPoint) {}

OutputStream::~OutputStream() {
    if (!borrowed) {
        delete endPoint;
    }
}

bool OutputStream::open() {
    return true;
}

void OutputStream::close() const {
    if (!borrowed && endPoint) {
        endPoint->close();
    }
}

void OutputStream::flush() const {
    if (endPoint) {
        endPoint->flush();
    }
}

void OutputStream::write(unsigned char byte) const {
    write(&byte, 0, 1);
}

void OutputStream::write(const unsigned char* data, long offset, long length) const {
    if (endPoint) {
        endPoint->write(data + offset, length);
    }
}

void OutputStream::write(const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    char* text = new_CharString_format_valist(format, arguments);
    va_end(arguments);
    if (text == nullptr) {
        throw ::std::bad_alloc();
    }
    // The end point may throw while writing, so the formatted text is freed on that path too
    // before the exception goes on.
    try {
        write(reinterpret_cast<const unsigned char*>(text), 0, CharString_getLength(text));
    } catch (...) {
        free_CharString(text);
        throw;
    }
    free_CharString(text);
}

// No buffer is lent here: the null answer comes with a room of 0, and takeLent has nothing to
// take.
unsigned char* OutputStream::lendRoom(long& room) const {
    room = 0;
    return nullptr;
}

void OutputStream::takeLent(long) const {}

// The new stream owns its cloned end point, even where this one only borrows its own.
OutputStream* OutputStream::clone() const {
    return endPoint ? new OutputStream(endPoint->clone()) : new OutputStream();
}

IEndPoint* OutputStream::getIOEndPoint() {
    return endPoint;
}

const IEndPoint* OutputStream::getIOEndPoint() const {
    return endPoint;
}

} // namespace io
} // namespace corvane
