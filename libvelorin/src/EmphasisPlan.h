// EmphasisPlan: what each emphasis marker of a text does, so that every
// emphasis the conversion opens it also closes.
//
// A conversion meets the markers ('/', '_', '*') of a text from left to
// right. Each one, by the characters around it alone, may open, may close,
// both or neither (the machines of Line say when); an event is that, with its
// kind. The open emphases form a stack, each kind at most once. A marker of a
// kind that is open closes it when the kind is on top and the marker may
// close; one of a kind that is not open opens it when it may open; any other
// is an ordinary character.
//
// An emphasis still open at the end of the text was none: its opening marker
// is an ordinary character and the text is converted again, the earliest
// one still open first, until none stays open. That costs a conversion per
// such marker; the plan gives the same in two passes over the events. The
// earliest emphasis still open at the end is the bottom of the stack, opened
// on an empty stack, and nothing before it changes when it turns ordinary,
// so the repeated conversions come to this: an opener met on an empty stack
// opens iff the emphasis it starts is closed when the text is converted on
// from it as though nothing after it were made ordinary; every other marker
// does what the stack says. Whether that emphasis is closed depends only on
// the events after the opener and the kinds stacked above it (none, one of
// the two other kinds, or both in either order: five states per kind), so a
// backward pass over the events answers it for every opener at once.
//
// Nothing here allocates or throws.
#ifndef VELORIN_SRC_EMPHASISPLAN_H
#define VELORIN_SRC_EMPHASISPLAN_H

namespace velorin {
namespace emphasis {

// The kinds of emphasis, in the order the events name them.
constexpr int ITALIC = 0;
constexpr int UNDERLINE = 1;
constexpr int BOLD = 2;

// What a marker does.
enum Action : unsigned char { PLAIN = 0, OPEN = 1, CLOSE = 2 };

// The event of a marker of kind, in one byte.
constexpr unsigned char eventOf(int kind, bool mayOpen, bool mayClose) {
    return static_cast<unsigned char>(kind | (mayOpen ? 4 : 0) | (mayClose ? 8 : 0));
}
constexpr int kindOf(unsigned char event) {
    return event & 3;
}
constexpr bool mayOpen(unsigned char event) {
    return (event & 4) != 0;
}
constexpr bool mayClose(unsigned char event) {
    return (event & 8) != 0;
}

// The emphases open at a point of a conversion, in the order they were
// opened.
class Stack {
public:
    bool isEmpty() const { return count == 0; }
    // What the marker of event does here, the stack changed accordingly.
    Action apply(unsigned char event) {
        const int kind = kindOf(event);
        if (contains(kind)) {
            if (kinds[count - 1] == kind && mayClose(event)) {
                --count;
                return CLOSE;
            }
            return PLAIN;
        }
        if (mayOpen(event)) {
            kinds[count++] = static_cast<unsigned char>(kind);
            return OPEN;
        }
        return PLAIN;
    }

private:
    bool contains(int kind) const {
        for (int k = 0; k < count; ++k) {
            if (kinds[k] == kind) {
                return true;
            }
        }
        return false;
    }

    unsigned char kinds[3] = {};
    int count = 0;
};

// Replaces each of the count events, in the order the conversion meets
// them, by the Action of its marker when no emphasis may stay open at the
// end (see above).
void plan(unsigned char* events, long count);

} // namespace emphasis
} // namespace velorin

#endif
