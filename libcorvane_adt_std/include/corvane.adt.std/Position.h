// Position<T>: the position object of Sequence<T>, a view of one node of the
// core sequence that keeps designating the same element while ranks shift
// and the core grows.
//
// Ownership: a Position<T> is handed out new by the sequence, its iterators
// and `copy`: the caller deletes it. Deleting it never changes the sequence.
// The element it answers is borrowed: valid while the sequence lives and
// holds it. The position, and every copy of it, becomes invalid once its
// element is removed or the sequence destroyed; it must not be used then.
//
// Throws: `equals` throws ::std::bad_cast when the other position is not a
// Position<T>.
#ifndef CORVANE_ADT_STD_POSITION_H
#define CORVANE_ADT_STD_POSITION_H

#include <corvane.adt.std/CoreElement.h>
#include <corvane.adt/IPosition.h>
#include <corvane.core.adt/IPosition.h>
#include <corvane/Object.h>

namespace corvane {
namespace adt {
namespace std {

template <class T> class Position : public corvane::Object, public corvane::adt::IPosition<T> {
public:
    // Views the core node; the node stays the core sequence's.
    explicit Position(const ::corvane::core::adt::_IPosition* position) : position(position) {}
    Position(const Position&) = delete;
    ~Position() override {}

    // Borrowed: valid while the sequence lives and holds it.
    T* getElement() override { return element(); }
    const T* getElement() const override { return element(); }
    // A new position over the same node; the caller deletes it.
    IPosition<T>* copy() override { return new Position<T>(position); }
    const IPosition<T>* copy() const override { return new Position<T>(position); }
    // True when both view the same core node. Throws ::std::bad_cast.
    bool equals(const IPosition<T>& other) const override {
        return position == dynamic_cast<const Position<T>&>(other).getCorePosition();
    }
    // The core node viewed; borrowed: valid while the sequence holds its element.
    virtual const ::corvane::core::adt::_IPosition* getCorePosition() const { return position; }

private:
    T* element() const { return detail::fromCore<T>(position->getElement(position)); }

    const ::corvane::core::adt::_IPosition* const position;
};

} // namespace std
} // namespace adt
} // namespace corvane

#endif
