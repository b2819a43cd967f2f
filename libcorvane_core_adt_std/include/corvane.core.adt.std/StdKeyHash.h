// StdKeyHash: the keyed hash of the core's key index, SipHash under a 128-bit
// key drawn once per process from the system's random source.
//
// The dictionaries chain their entries in buckets chosen by the hash of the
// key's characters. With a fixed, public function a document could pick keys
// that all fall in one bucket and make every lookup walk all of them; under
// a secret key drawn anew by every process no input can know which keys
// share a bucket, so a lookup costs what chance gives it.
//
// Nothing here allocates, throws or prints, and nothing needs to be called
// first: the process key is drawn by the first StdKeyHash_ofChars and stays
// the same for the life of the process (a forked child keeps it).
#ifndef CORVANE_CORE_ADT_STD_STDKEYHASH_H
#define CORVANE_CORE_ADT_STD_STDKEYHASH_H

#include <cstddef>
#include <cstdint>

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

// SipHash-c-d of the `length` bytes at `data` under `key` (16 bytes, taken as
// two little-endian words), with `compressionRounds` rounds per 8-byte word
// and `finalizationRounds` at the end: 1 and 3 give SipHash-1-3, the hash of
// the index; 2 and 4 give SipHash-2-4. `data` may be null when `length` is 0.
::std::uint64_t StdKeyHash_sipHash(const unsigned char key[16], const void* data,
                                   ::std::size_t length, int compressionRounds,
                                   int finalizationRounds);

// SipHash-1-3 of the characters up to the NUL under the process key, drawn
// on the first call. Safe to call from several threads at once.
::std::uint64_t StdKeyHash_ofChars(const char* chars);

// Fills `key` with 16 fresh bytes of the system's random source; answers 1.
// When the system has no random source that answers, fills it from a mix of
// the clocks, the process id and addresses instead and answers 0: a key
// that varies between runs but that a local observer could guess.
corvane::core::bool32 StdKeyHash_drawKey(unsigned char key[16]);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
