// UTF8Writer: the repair of bytes outside UTF-8 (MalformedBytes), for text
// written as it is.
#include <corvane.io/UTF8Writer.h>

#include <exception>

#include <corvane/Exception.h>
#include <corvane/StringBuffer.h>

#include "MalformedBytes.h"

using ::corvane::base::StringBuffer;

namespace corvane {
namespace io {

namespace {

MalformedBytes* newRepair(bool htmlLetters) {
    return new MalformedBytes(htmlLetters ? MalformedBytes::Mode::HTML_LETTERS
                                          : MalformedBytes::Mode::TEXT);
}

} // namespace

UTF8Writer::UTF8Writer(OutputStream& stream) : UTF8Writer(stream, false) {}

UTF8Writer::UTF8Writer(OutputStream* stream) : UTF8Writer(stream, false) {}

UTF8Writer::UTF8Writer(OutputStream& stream, bool htmlLetters)
    : PrintWriter(stream), bytes(newRepair(htmlLetters)) {}

UTF8Writer::UTF8Writer(OutputStream* stream, bool htmlLetters)
    : PrintWriter(stream), bytes(newRepair(htmlLetters)) {}

// Bytes still held back are written, as flush() would; a failure to write
// them cannot leave a destructor.
UTF8Writer::~UTF8Writer() {
    try {
        releaseHeldBytes();
    } catch (Exception* failure) {
        delete failure;
    } catch (const ::std::exception&) {
    }
}

void UTF8Writer::write(const char* text, long offset, long length) const {
    const unsigned char* block = reinterpret_cast<const unsigned char*>(text) + offset;
    if (bytes->passesUnchanged(block, length)) {
        PrintWriter::write(text, offset, length);
        return;
    }
    StringBuffer converted;
    bytes->convert(block, length, converted);
    PrintWriter::write(converted.getChars(), 0, converted.getLength());
}

char* UTF8Writer::lendRoom(long& room) const {
    char* const free = lendStreamRoom(room);
    lent = reinterpret_cast<const unsigned char*>(free);
    return free;
}

void UTF8Writer::writeLent(long length) const {
    if (lent == nullptr || bytes->passesUnchanged(lent, length)) {
        takeStreamRoom(length);
        return;
    }
    StringBuffer converted;
    bytes->convert(lent, length, converted);
    PrintWriter::write(converted.getChars(), 0, converted.getLength());
}

void UTF8Writer::write(char c) const {
    if (bytes->holdsBytes()) {
        write(&c, 0, 1);
    } else {
        PrintWriter::write(c);
    }
}

void UTF8Writer::flush() const {
    releaseHeldBytes();
    PrintWriter::flush();
}

void UTF8Writer::close() {
    releaseHeldBytes();
    PrintWriter::close();
}

void UTF8Writer::releaseHeldBytes() const {
    if (bytes->holdsBytes()) {
        StringBuffer released;
        bytes->release(released);
        PrintWriter::write(released.getChars(), 0, released.getLength());
    }
}

} // namespace io
} // namespace corvane
