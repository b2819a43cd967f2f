// HTMLWriter: the entity conversion of the HTML output. Only the UTF-8 forms
// of the twelve letters of the table (195 followed by 160 to 171) become
// entities; every other byte passes, so other UTF-8 characters stay intact.
#include <corvane.io/HTMLWriter.h>

#include <corvane/StringBuffer.h>
#include <corvane.io/IO.h>

namespace corvane {
namespace io {

using ::corvane::base::StringBuffer;

namespace {

const unsigned char LEAD_BYTE = 195;
const unsigned char FIRST_ENTITY_BYTE = 160;
const unsigned char LAST_ENTITY_BYTE = 171;

const char* const ENTITIES[] = {"&agrave;", "&aacute;", "&acirc;",  "&atilde;",
                                "&auml;",   "&aring;",  "&aelig;",  "&ccedil;",
                                "&egrave;", "&eacute;", "&ecirc;",  "&euml;"};

bool isEntityByte(unsigned char b) { return b >= FIRST_ENTITY_BYTE && b <= LAST_ENTITY_BYTE; }

// True when the block has neither a zero byte nor a byte above 127, so it
// passes as it is. The smallest and largest byte are found without an early
// exit, which lets the compiler test many bytes per step.
bool isPlain(const unsigned char* bytes, long length) {
    unsigned char lowest = 255;
    unsigned char highest = 0;
    for (long i = 0; i < length; ++i) {
        lowest = bytes[i] < lowest ? bytes[i] : lowest;
        highest = bytes[i] > highest ? bytes[i] : highest;
    }
    return lowest != 0 && highest <= 127;
}

} // namespace

HTMLWriter::HTMLWriter(OutputStream& stream) : PrintWriter(stream) {}

HTMLWriter::HTMLWriter(OutputStream* stream) : PrintWriter(stream) {}

HTMLWriter::~HTMLWriter() = default;

void HTMLWriter::write(const char* text, long offset, long length) const {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text) + offset;
    if (isPlain(bytes, length)) {
        PrintWriter::write(text, offset, length);
        return;
    }
    StringBuffer converted;
    for (long i = 0; i < length && bytes[i] != 0; ++i) {
        unsigned char b = bytes[i];
        if (b == LEAD_BYTE && i + 1 < length && isEntityByte(bytes[i + 1])) {
            converted.append(ENTITIES[bytes[++i] - FIRST_ENTITY_BYTE]);
            continue;
        }
        if (b > 127) {
            IO::err()->printf("%c == %u\n", b, static_cast<unsigned int>(b));
        }
        converted.append(static_cast<long>(b));
    }
    PrintWriter::write(converted.getChars(), 0, converted.getLength());
}

} // namespace io
} // namespace corvane
