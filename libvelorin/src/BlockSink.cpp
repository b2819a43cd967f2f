// BlockSink: the interface's destructor, the one definition it has.
#include <velorin/BlockSink.h>

namespace velorin {

BlockSink::~BlockSink() = default;

} // namespace velorin
