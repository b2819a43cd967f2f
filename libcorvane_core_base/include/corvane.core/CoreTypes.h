// CoreTypes: the scalar types every unit of the procedural core shares.
//
// The core never uses C++ bool in its records or signatures: a core bool is a
// 32-bit signed integer where 0 is false and any other value true; the core's
// own operations answer 1 for true.
#ifndef CORVANE_CORE_CORETYPES_H
#define CORVANE_CORE_CORETYPES_H

#include <cstdint>

namespace corvane {
namespace core {

typedef ::std::int32_t bool32;

} // namespace core
} // namespace corvane

#endif
