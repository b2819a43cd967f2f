// HTMLWriter: the entity conversion of the HTML output. Only the UTF-8 forms
// of the twelve letters of the table (195 followed by 160 to 171) become
// entities; every other byte passes, so other UTF-8 characters stay intact.
#include <corvane.io/HTMLWriter.h>

#include <cstdint>
#include <cstring>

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
// passes as it is. Eight bytes are tested per step: a byte above 127 shows in
// the word's high bits, and a zero byte is the one where subtracting 1 from
// every byte borrows while the byte's own high bit is clear.
bool isPlain(const unsigned char* bytes, long length) {
    const ::std::uint64_t highBits = 0x8080808080808080ULL;
    const ::std::uint64_t lowBits = 0x0101010101010101ULL;
    long i = 0;
    for (; i + 8 <= length; i += 8) {
        ::std::uint64_t word;
        ::std::memcpy(&word, bytes + i, sizeof word);
        if ((word & highBits) != 0 || ((word - lowBits) & ~word & highBits) != 0) {
            return false;
        }
    }
    for (; i < length; ++i) {
        if (bytes[i] == 0 || bytes[i] > 127) {
            return false;
        }
    }
    return true;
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
