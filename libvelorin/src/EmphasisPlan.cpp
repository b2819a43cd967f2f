// EmphasisPlan: the backward pass that tells which openers get closed, and
// the forward pass that decides every marker.
#include "EmphasisPlan.h"

namespace velorin {
namespace emphasis {

namespace {

// The kinds stacked above an emphasis of kind bottom, as one of five states:
// none, the lower other kind alone, the higher one alone, both with the
// higher on top, both with the lower on top.
constexpr int STATES = 5;
// Not a state: the emphasis at the bottom has been closed.
constexpr int CLOSED = STATES;

constexpr int lowerOther(int bottom) {
    return bottom == 0 ? 1 : 0;
}
constexpr int higherOther(int bottom) {
    return bottom == 2 ? 1 : 2;
}

// The state after the marker of event, from state above an emphasis of kind
// bottom that stays open (or CLOSED).
constexpr int after(int bottom, int state, unsigned char event) {
    const int kind = kindOf(event);
    const int lower = lowerOther(bottom);
    const int higher = higherOther(bottom);
    const int above = state == 0 ? 0 : state <= 2 ? 1 : 2;
    // The kinds above the bottom, from the lowest up.
    const int first = state == 1 || state == 3 ? lower : higher;
    const int second = state == 3 ? higher : lower;
    const int top = above == 0 ? bottom : above == 1 ? first : second;
    const bool open =
        kind == bottom || (above >= 1 && kind == first) || (above == 2 && kind == second);
    if (kind > BOLD) {
        return state;
    }
    if (open) {
        if (top != kind || !mayClose(event)) {
            return state;
        }
        if (above == 0) {
            return CLOSED;
        }
        return above == 1 ? 0 : first == lower ? 1 : 2;
    }
    if (!mayOpen(event)) {
        return state;
    }
    if (above == 0) {
        return kind == lower ? 1 : 2;
    }
    return first == lower ? 3 : 4;
}

// For every event and kind of the bottom emphasis: the five bits, one per
// state before the event, that say whether the bottom emphasis is closed at
// this event or after it, made from the five bits of the same after it.
// Bit state of the result is 1 when the event closes it, else the bit of the
// state the event leads to.
struct Transitions {
    constexpr Transitions() : next() {
        for (int event = 0; event < 16; ++event) {
            for (int bottom = 0; bottom < 3; ++bottom) {
                for (int later = 0; later < 32; ++later) {
                    int bits = 0;
                    for (int state = 0; state < STATES; ++state) {
                        const int to = after(bottom, state, static_cast<unsigned char>(event));
                        const int closed = to == CLOSED ? 1 : (later >> to) & 1;
                        bits |= closed << state;
                    }
                    next[event][bottom][later] = static_cast<unsigned char>(bits);
                }
            }
        }
    }
    unsigned char next[16][3][32];
};
constexpr Transitions TRANSITIONS;

// The five bits of each kind of bottom emphasis, side by side: kind k in
// bits 5k to 5k + 4.
unsigned before(unsigned char event, unsigned later) {
    const auto& next = TRANSITIONS.next[event];
    return next[0][later & 31] | static_cast<unsigned>(next[1][(later >> 5) & 31]) << 5 |
           static_cast<unsigned>(next[2][(later >> 10) & 31]) << 10;
}

// Marks an event whose opener would be closed (bit 4, beside the event's
// own bits).
constexpr unsigned char CLOSED_LATER = 16;

} // namespace

void plan(unsigned char* events, long count) {
    // After the last event, nothing is closed.
    unsigned later = 0;
    for (long k = count - 1; k >= 0; --k) {
        const unsigned char event = events[k];
        // Opened here on an empty stack, the emphasis starts with nothing
        // above it: state 0 of its own kind.
        if ((later >> (5 * kindOf(event))) & 1) {
            events[k] = static_cast<unsigned char>(event | CLOSED_LATER);
        }
        later = before(event, later);
    }
    Stack stack;
    for (long k = 0; k < count; ++k) {
        const unsigned char event = events[k];
        if (!stack.isEmpty() || (event & CLOSED_LATER) != 0) {
            events[k] = stack.apply(static_cast<unsigned char>(event & 15));
        } else {
            events[k] = PLAIN;
        }
    }
}

} // namespace emphasis
} // namespace velorin
