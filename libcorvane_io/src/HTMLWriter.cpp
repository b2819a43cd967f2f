// HTMLWriter: the entity conversion of the HTML output and the repair of
// bytes outside UTF-8 (MalformedBytes).
#include <corvane.io/HTMLWriter.h>

#include <exception>

#include <corvane/Exception.h>
#include <corvane/StringBuffer.h>

#include "MalformedBytes.h"

using ::corvane::base::StringBuffer;

namespace corvane {
namespace io {

HTMLWriter::HTMLWriter(OutputStream& stream)
    : PrintWriter(stream), bytes(new MalformedBytes(MalformedBytes::Mode::HTML_LETTERS)) {}

HTMLWriter::HTMLWriter(OutputStream* stream)
    : PrintWriter(stream), bytes(new MalformedBytes(MalformedBytes::Mode::HTML_LETTERS)) {}

// Bytes still held back are written, as flush() would; a failure to write
// them cannot leave a destructor.
HTMLWriter::~HTMLWriter() {
    try {
        releaseHeldBytes();
    } catch (Exception* failure) {
        delete failure;
    } catch (const ::std::exception&) {
    }
}

void HTMLWriter::write(const char* text, long offset, long length) const {
    const unsigned char* block = reinterpret_cast<const unsigned char*>(text) + offset;
    if (bytes->passesUnchanged(block, length)) {
        PrintWriter::write(text, offset, length);
        return;
    }
    StringBuffer converted;
    bytes->convert(block, length, converted);
    PrintWriter::write(converted.getChars(), 0, converted.getLength());
}

void HTMLWriter::write(char c) const {
    if (bytes->holdsBytes()) {
        write(&c, 0, 1);
    } else {
        PrintWriter::write(c);
    }
}

void HTMLWriter::flush() const {
    releaseHeldBytes();
    PrintWriter::flush();
}

void HTMLWriter::close() {
    releaseHeldBytes();
    PrintWriter::close();
}

void HTMLWriter::releaseHeldBytes() const {
    if (bytes->holdsBytes()) {
        StringBuffer released;
        bytes->release(released);
        PrintWriter::write(released.getChars(), 0, released.getLength());
    }
}

} // namespace io
} // namespace corvane
