// Bytes: searches of a run of bytes of known length for the first byte of a
// class, a block of bytes per step: sixteen with the SSE2 instructions that
// every x86-64 processor has, else eight in a 64-bit word. The readers split
// lines with them and the writers test text for bytes they must convert.
//
// Each function reads only the `length` bytes from `bytes` (never one past
// them, so a run may end where its memory does) and answers an index of
// them: the first byte of the class, or `length` when none is. A length of
// 0 or less answers 0 without touching `bytes`.
//
// Nothing here allocates or fails; the functions keep no state.
#ifndef CORVANE_CORE_BYTES_H
#define CORVANE_CORE_BYTES_H

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace base {

// The first line feed, carriage return or zero byte: where a line ends, or
// where the text a reader answers for it ends.
long Bytes_findLineEnd(const char* bytes, long length);

// The first byte above 127, or also the first zero byte when zeroCounts is
// true: the text before it is plain ASCII that a writer copies as it is.
long Bytes_findNonAscii(const unsigned char* bytes, long length, corvane::core::bool32 zeroCounts);

} // namespace base
} // namespace core
} // namespace corvane

#endif
