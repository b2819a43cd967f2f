// The portable forms of the searches of Bytes.h, eight bytes a step in a
// 64-bit word. Bytes.cpp uses them where SSE2 is missing and for the bytes
// after the last block of sixteen; they are declared here so that the tests
// hold them to the same answers as the vector forms on any machine.
#ifndef CORVANE_CORE_BASE_SRC_BYTESBYWORDS_H
#define CORVANE_CORE_BASE_SRC_BYTESBYWORDS_H

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace base {

long Bytes_findLineEndByWords(const char* bytes, long length);
long Bytes_findNonAsciiByWords(const unsigned char* bytes, long length,
                               corvane::core::bool32 zeroCounts);

} // namespace base
} // namespace core
} // namespace corvane

#endif
