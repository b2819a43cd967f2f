// StdKeyHash: SipHash and the process key of the key index, the portable
// half (the drawing of the key from the system is in posix/StdKeyHash.cpp).
#include <corvane.core.adt.std/StdKeyHash.h>

#include <cstring>

namespace corvane {
namespace core {
namespace adt {
namespace std {

namespace {

::std::uint64_t rotateLeft(::std::uint64_t word, int bits) {
    return (word << bits) | (word >> (64 - bits));
}

// The first `count` bytes (at most 8) as a little-endian word, whatever the
// byte order of the machine.
::std::uint64_t littleEndianWord(const unsigned char* bytes, ::std::size_t count) {
    ::std::uint64_t word = 0;
    for (::std::size_t i = 0; i < count; ++i) {
        word |= static_cast<::std::uint64_t>(bytes[i]) << (8 * i);
    }
    return word;
}

struct SipState {
    ::std::uint64_t v0, v1, v2, v3;

    void rounds(int count) {
        for (int i = 0; i < count; ++i) {
            v0 += v1;
            v1 = rotateLeft(v1, 13);
            v1 ^= v0;
            v0 = rotateLeft(v0, 32);
            v2 += v3;
            v3 = rotateLeft(v3, 16);
            v3 ^= v2;
            v0 += v3;
            v3 = rotateLeft(v3, 21);
            v3 ^= v0;
            v2 += v1;
            v1 = rotateLeft(v1, 17);
            v1 ^= v2;
            v2 = rotateLeft(v2, 32);
        }
    }

    void absorb(::std::uint64_t word, int compressionRounds) {
        v3 ^= word;
        rounds(compressionRounds);
        v0 ^= word;
    }
};

::std::uint64_t sipHash(::std::uint64_t k0, ::std::uint64_t k1, const unsigned char* bytes,
                        ::std::size_t length, int compressionRounds, int finalizationRounds) {
    SipState state = {k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL,
                      k0 ^ 0x6c7967656e657261ULL, k1 ^ 0x7465646279746573ULL};
    const ::std::size_t whole = length - length % 8;
    for (::std::size_t at = 0; at < whole; at += 8) {
        state.absorb(littleEndianWord(bytes + at, 8), compressionRounds);
    }
    // The last word: the remaining bytes, and the length (modulo 256) in the
    // top byte.
    state.absorb(littleEndianWord(bytes + whole, length - whole) |
                     (static_cast<::std::uint64_t>(length) << 56),
                 compressionRounds);
    state.v2 ^= 0xff;
    state.rounds(finalizationRounds);
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

struct ProcessKey {
    ::std::uint64_t k0, k1;
};

ProcessKey drawProcessKey() {
    unsigned char bytes[16];
    StdKeyHash_drawKey(bytes);
    return {littleEndianWord(bytes, 8), littleEndianWord(bytes + 8, 8)};
}

// The key is drawn on the first hash, so the core needs no initialisation
// call, and is kept for the life of the process, because every index keeps
// the hashes it made with it. A function-local static is initialised exactly
// once even when two threads hash first at the same moment: the language
// guarantees it, and afterwards it costs one test of a guard per hash. That
// is the only state of the core shared between threads; the core takes no
// lock of its own for it.
const ProcessKey& processKey() {
    static const ProcessKey key = drawProcessKey();
    return key;
}

} // namespace

::std::uint64_t StdKeyHash_sipHash(const unsigned char key[16], const void* data,
                                   ::std::size_t length, int compressionRounds,
                                   int finalizationRounds) {
    return sipHash(littleEndianWord(key, 8), littleEndianWord(key + 8, 8),
                   static_cast<const unsigned char*>(data), length, compressionRounds,
                   finalizationRounds);
}

::std::uint64_t StdKeyHash_ofChars(const char* chars) {
    const ProcessKey& key = processKey();
    return sipHash(key.k0, key.k1, reinterpret_cast<const unsigned char*>(chars),
                   ::std::strlen(chars), 1, 3);
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
