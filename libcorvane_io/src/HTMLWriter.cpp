// HTMLWriter: the entity conversion of the HTML output. Only the UTF-8 forms
// of the twelve letters of the table (195 followed by 160 to 171) become
// entities; every other byte passes, so other UTF-8 characters stay intact,
// and only the bytes that are not part of a well-formed UTF-8 character are
// reported.
#include <corvane.io/HTMLWriter.h>

#include <cstdint>
#include <cstring>

#include <corvane.core/CharString.h>
#include <corvane.io/IO.h>
#include <corvane/StringBuffer.h>

namespace corvane {
namespace io {

using ::corvane::base::StringBuffer;
using ::corvane::core::base::CharString_getUtf8SequenceLength;

namespace {

const unsigned char LEAD_BYTE = 195;
const unsigned char FIRST_ENTITY_BYTE = 160;
const unsigned char LAST_ENTITY_BYTE = 171;

const char* const ENTITIES[] = {"&agrave;", "&aacute;", "&acirc;", "&atilde;",
                                "&auml;",   "&aring;",  "&aelig;", "&ccedil;",
                                "&egrave;", "&eacute;", "&ecirc;", "&euml;"};

// Whether the first two of the length bytes are one of the twelve letters.
bool isEntityPair(const unsigned char* bytes, long length) {
    return length >= 2 && bytes[0] == LEAD_BYTE && bytes[1] >= FIRST_ENTITY_BYTE &&
           bytes[1] <= LAST_ENTITY_BYTE;
}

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
    // Bytes before copied are in converted already; the ones from copied on
    // are copied in one piece when the next entity (or the end) is reached.
    StringBuffer converted;
    long copied = 0;
    long i = 0;
    while (i < length && bytes[i] != 0) {
        if (bytes[i] < 128) {
            ++i;
        } else if (isEntityPair(bytes + i, length - i)) {
            converted.append(text + offset + copied, i - copied);
            converted.append(ENTITIES[bytes[i + 1] - FIRST_ENTITY_BYTE]);
            i += 2;
            copied = i;
        } else {
            const long sequence = CharString_getUtf8SequenceLength(text + offset + i, length - i);
            if (sequence == 0) {
                IO::err()->printf("%c == %u\n", bytes[i], static_cast<unsigned int>(bytes[i]));
            }
            i += sequence == 0 ? 1 : sequence;
        }
    }
    if (copied == 0) {
        PrintWriter::write(text, offset, i);
        return;
    }
    converted.append(text + offset + copied, i - copied);
    PrintWriter::write(converted.getChars(), 0, converted.getLength());
}

} // namespace io
} // namespace corvane
