// PathParsing: the parsing step of the core path, shared by the record unit
// (PathBase) and the parser unit (Path). Not part of the public interface.
#ifndef CORVANE_CORE_IO_PATHPARSING_H
#define CORVANE_CORE_IO_PATHPARSING_H

#include <corvane.core.io/Path.h>

namespace corvane {
namespace core {
namespace io {

// Fills every text of a zero-filled record from text (not null). The record
// owns the texts afterwards. False when memory is short: some texts are then
// missing, and the caller releases the record with free_Path.
corvane::core::bool32 Path_initialise(IPath* self, const char* text);

} // namespace io
} // namespace core
} // namespace corvane

#endif
