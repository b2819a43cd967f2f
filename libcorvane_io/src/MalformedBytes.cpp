// MalformedBytes: the repair of bytes outside well-formed UTF-8, and the
// entity letters of the HTML writer.
#include "MalformedBytes.h"

#include <cstring>

#include <corvane.core/Bytes.h>
#include <corvane.core/CharString.h>
#include <corvane.io/IO.h>
#include <corvane/StringBuffer.h>

namespace corvane {
namespace io {

using ::corvane::base::StringBuffer;
using ::corvane::core::base::Bytes_findNonAscii;
using ::corvane::core::base::CharString_getUtf8SequenceLength;

namespace {

const unsigned char LEAD_BYTE = 195;
const unsigned char FIRST_ENTITY_BYTE = 160;
const unsigned char LAST_ENTITY_BYTE = 171;

const char* const ENTITIES[] = {"&agrave;", "&aacute;", "&acirc;", "&atilde;",
                                "&auml;",   "&aring;",  "&aelig;", "&ccedil;",
                                "&egrave;", "&eacute;", "&ecirc;", "&euml;"};

// The UTF-8 forms of the Windows-1252 characters of 0x80 to 0x9F; from 0xA0
// on the code page is Latin-1, the code point the byte itself.
const char* const WINDOWS_1252_CONTROLS[] = {
    "\xE2\x82\xAC", "\xEF\xBF\xBD", "\xE2\x80\x9A", "\xC6\x92",     "\xE2\x80\x9E", "\xE2\x80\xA6",
    "\xE2\x80\xA0", "\xE2\x80\xA1", "\xCB\x86",     "\xE2\x80\xB0", "\xC5\xA0",     "\xE2\x80\xB9",
    "\xC5\x92",     "\xEF\xBF\xBD", "\xC5\xBD",     "\xEF\xBF\xBD", "\xEF\xBF\xBD", "\xE2\x80\x98",
    "\xE2\x80\x99", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\xA2", "\xE2\x80\x93", "\xE2\x80\x94",
    "\xCB\x9C",     "\xE2\x84\xA2", "\xC5\xA1",     "\xE2\x80\xBA", "\xC5\x93",     "\xEF\xBF\xBD",
    "\xC5\xBE",     "\xC5\xB8"};

// Whether the first two of the length bytes are one of the twelve letters.
bool isEntityPair(const unsigned char* bytes, long length) {
    return length >= 2 && bytes[0] == LEAD_BYTE && bytes[1] >= FIRST_ENTITY_BYTE &&
           bytes[1] <= LAST_ENTITY_BYTE;
}

// Whether the length bytes, fewer than their lead byte asks for, are the
// start of a well-formed sequence: more bytes could still complete it.
bool beginsSequence(const unsigned char* bytes, long length) {
    const unsigned char lead = bytes[0];
    int needed = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    if (length >= needed) {
        return false;
    }
    for (long k = 1; k < length; ++k) {
        if (bytes[k] < (k == 1 ? low : 0x80) || bytes[k] > (k == 1 ? high : 0xBF)) {
            return false;
        }
    }
    return true;
}

// Reports the malformed byte and appends its Windows-1252 character.
void repair(unsigned char byte, StringBuffer& out) {
    IO::err()->printf("%c == %u\n", byte, static_cast<unsigned int>(byte));
    if (byte < 0xA0) {
        out.append(WINDOWS_1252_CONTROLS[byte - 0x80]);
    } else {
        out.append(static_cast<char>(0xC0 | (byte >> 6)));
        out.append(static_cast<char>(0x80 | (byte & 0x3F)));
    }
}

} // namespace

// The block search tests sixteen bytes a step.
bool MalformedBytes::passesUnchanged(const unsigned char* bytes, long length) const {
    return heldLength == 0 &&
           (length <= 0 || Bytes_findNonAscii(bytes, length, stopsAtZero()) == length);
}

void MalformedBytes::convert(const unsigned char* bytes, long length, StringBuffer& out) {
    if (heldLength == 0) {
        convertJoined(bytes, length, out);
        return;
    }
    StringBuffer joined;
    joined.append(reinterpret_cast<const char*>(held), heldLength);
    joined.append(reinterpret_cast<const char*>(bytes), length);
    heldLength = 0;
    convertJoined(reinterpret_cast<const unsigned char*>(joined.getChars()), joined.getLength(),
                  out);
}

void MalformedBytes::release(StringBuffer& out) {
    const int count = heldLength;
    heldLength = 0;
    for (int k = 0; k < count; ++k) {
        repair(held[k], out);
    }
}

// The runs of bytes that pass are appended whole, each when the next
// conversion (or the end) is reached.
void MalformedBytes::convertJoined(const unsigned char* bytes, long length, StringBuffer& out) {
    const char* text = reinterpret_cast<const char*>(bytes);
    const bool letters = mode == Mode::HTML_LETTERS;
    long copied = 0;
    long i = 0;
    while (i < length && (bytes[i] != 0 || !letters)) {
        if (bytes[i] < 128) {
            i += Bytes_findNonAscii(bytes + i, length - i, stopsAtZero());
            continue;
        }
        if (letters && isEntityPair(bytes + i, length - i)) {
            out.append(text + copied, i - copied);
            out.append(ENTITIES[bytes[i + 1] - FIRST_ENTITY_BYTE]);
            i += 2;
            copied = i;
            continue;
        }
        const long sequence = CharString_getUtf8SequenceLength(text + i, length - i);
        if (sequence > 0) {
            i += sequence;
            continue;
        }
        out.append(text + copied, i - copied);
        if (beginsSequence(bytes + i, length - i)) {
            heldLength = static_cast<int>(length - i);
            ::std::memcpy(held, bytes + i, static_cast<::std::size_t>(heldLength));
            return;
        }
        repair(bytes[i], out);
        ++i;
        copied = i;
    }
    out.append(text + copied, i - copied);
}

} // namespace io
} // namespace corvane
