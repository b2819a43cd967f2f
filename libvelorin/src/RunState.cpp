// RunState: puts the model's run-wide counters back to their start values.
#include <velorin/RunState.h>

#include <velorin/Heading.h>
#include <velorin/Reference.h>

namespace velorin {

namespace {

// The value Heading::min holds before any heading is built: larger than any
// depth a line can give.
constexpr int NO_HEADING_YET = 1000;

} // namespace

void RunState::reset() {
    Heading::min = NO_HEADING_YET;
    Reference::number = 0;
    Reference::printed = 0;
}

} // namespace velorin
