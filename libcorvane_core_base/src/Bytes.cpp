// Bytes: the block searches. A block is tested as a whole and only the block
// that holds a byte of the class is looked into, so a long run of other
// bytes costs a few instructions per block.
#include <corvane.core/Bytes.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "BytesByWords.h"

namespace corvane {
namespace core {
namespace base {

namespace {

const ::std::uint64_t LOW_BITS = 0x0101010101010101ULL;
const ::std::uint64_t HIGH_BITS = 0x8080808080808080ULL;

::std::uint64_t wordAt(const void* bytes) {
    ::std::uint64_t word;
    ::std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Non-zero when a byte of word is zero: subtracting 1 from every byte
// borrows out of exactly the zero bytes whose own high bit is clear. (Bits
// above the first zero byte may be set wrongly; the test as a whole is exact.)
::std::uint64_t zeroBytes(::std::uint64_t word) {
    return (word - LOW_BITS) & ~word & HIGH_BITS;
}

bool isLineEnd(char c) {
    return c == '\n' || c == '\r' || c == '\0';
}

bool isNonAscii(unsigned char c, bool zeroCounts) {
    return c > 127 || (c == 0 && zeroCounts);
}

#if defined(__SSE2__)

const long BLOCK = 16;

__m128i blockAt(const void* bytes) {
    return _mm_loadu_si128(static_cast<const __m128i*>(bytes));
}

// One bit per byte of the block: set for a line end.
unsigned lineEndsIn(__m128i block) {
    const __m128i feeds = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
    const __m128i returns = _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'));
    const __m128i zeros = _mm_cmpeq_epi8(block, _mm_setzero_si128());
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(feeds, returns), zeros)));
}

// One bit per byte of the block: set for a byte above 127 (the sign bit
// that movemask collects) or, when zeroCounts, a zero byte.
unsigned nonAsciiIn(__m128i block, bool zeroCounts) {
    unsigned found = static_cast<unsigned>(_mm_movemask_epi8(block));
    if (zeroCounts) {
        found |=
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())));
    }
    return found;
}

// The blocks of sixteen from the start; a run of at least one block ends
// with the last sixteen bytes, which overlap the bytes already seen (their
// bits are shifted out), so no byte past the run is read.
template <class Found> long findByBlocks(const unsigned char* bytes, long length, Found found) {
    long at = 0;
    for (; at + BLOCK <= length; at += BLOCK) {
        if (const unsigned bits = found(blockAt(bytes + at))) {
            return at + __builtin_ctz(bits);
        }
    }
    if (at == length) {
        return length;
    }
    const long last = length - BLOCK;
    const unsigned bits = found(blockAt(bytes + last)) >> (at - last);
    return bits ? at + __builtin_ctz(bits) : length;
}

#endif

} // namespace

long Bytes_findLineEndByWords(const char* bytes, long length) {
    long at = 0;
    for (; at + 8 <= length; at += 8) {
        const ::std::uint64_t word = wordAt(bytes + at);
        if (zeroBytes(word ^ (LOW_BITS * '\n')) | zeroBytes(word ^ (LOW_BITS * '\r')) |
            zeroBytes(word)) {
            break;
        }
    }
    while (at < length && !isLineEnd(bytes[at])) {
        ++at;
    }
    return at;
}

long Bytes_findNonAsciiByWords(const unsigned char* bytes, long length,
                               corvane::core::bool32 zeroCounts) {
    long at = 0;
    for (; at + 8 <= length; at += 8) {
        const ::std::uint64_t word = wordAt(bytes + at);
        if ((word & HIGH_BITS) != 0 || (zeroCounts && zeroBytes(word) != 0)) {
            break;
        }
    }
    while (at < length && !isNonAscii(bytes[at], zeroCounts != 0)) {
        ++at;
    }
    return at;
}

#if defined(__SSE2__)

long Bytes_findLineEnd(const char* bytes, long length) {
    if (length < BLOCK) {
        return Bytes_findLineEndByWords(bytes, length);
    }
    return findByBlocks(reinterpret_cast<const unsigned char*>(bytes), length, lineEndsIn);
}

long Bytes_findNonAscii(const unsigned char* bytes, long length, corvane::core::bool32 zeroCounts) {
    if (length < BLOCK) {
        return Bytes_findNonAsciiByWords(bytes, length, zeroCounts);
    }
    const bool zeros = zeroCounts != 0;
    return findByBlocks(bytes, length, [zeros](__m128i block) { return nonAsciiIn(block, zeros); });
}

#else

long Bytes_findLineEnd(const char* bytes, long length) {
    return Bytes_findLineEndByWords(bytes, length);
}

long Bytes_findNonAscii(const unsigned char* bytes, long length, corvane::core::bool32 zeroCounts) {
    return Bytes_findNonAsciiByWords(bytes, length, zeroCounts);
}

#endif

} // namespace base
} // namespace core
} // namespace corvane
