// The destructors of the pure interfaces, in one unit so each interface's
// type information is emitted once.
#include <corvane/ICloneable.h>
#include <corvane/IException.h>
#include <corvane/Interface.h>

namespace corvane {

Interface::~Interface() = default;

ICloneable::~ICloneable() = default;

IException::~IException() = default;

} // namespace corvane
