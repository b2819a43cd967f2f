// System: small queries of the host. Every answer is a new text that the
// caller releases with free_CharString; null when the system cannot answer
// or memory is short.
#ifndef CORVANE_CORE_SYSTEM_H
#define CORVANE_CORE_SYSTEM_H

namespace corvane {
namespace core {
namespace base {

// New text: the working directory; null when it cannot be read or memory is
// short. errno then tells which: ENOMEM only when memory is short.
char* System_CurrentDirectory();

// New text: the empty text (this platform has no volumes).
char* System_CurrentVolume();

// New text: the host name; null when it cannot be read.
char* System_Hostname();

} // namespace base
} // namespace core
} // namespace corvane

#endif
