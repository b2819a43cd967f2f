// Block: the type code and the default add() of the blocks that hold no lines.
#include <velorin/Block.h>

#include <cstdio>
#include <cstdlib>

namespace velorin {

Block::~Block() {}

void Block::add(Line*) {
    std::fputs("Adding Line to non-container Block, aborting!\n", stderr);
    std::abort();
}

} // namespace velorin
