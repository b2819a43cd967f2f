// IPosition<T>: a place in a position-addressed container that keeps denoting
// the same element while other elements are inserted or removed around it.
//
// Ownership: a position object belongs to whoever received it (the caller
// deletes it); deleting it never changes the container. The element it
// answers is borrowed: valid while the sequence lives and holds it. `copy`
// answers a new position over the same place; the caller deletes it.
// A position becomes invalid, together with all its copies, once its element
// is removed or its container destroyed.
//
// Throws: `equals` throws ::std::bad_cast when the other position is of
// another implementation class.
#ifndef CORVANE_ADT_IPOSITION_H
#define CORVANE_ADT_IPOSITION_H

#include <corvane/Interface.h>

namespace corvane {
namespace adt {

template <class T> class IPosition : public corvane::Interface {
public:
    virtual ~IPosition() {}

    // The element at this place; borrowed: valid while the sequence lives.
    virtual T* getElement() = 0;
    // A new position over the same place; the caller deletes it.
    virtual IPosition<T>* copy() = 0;
    virtual const T* getElement() const = 0;
    virtual const IPosition<T>* copy() const = 0;
    // True when both designate the same element of the same container.
    virtual bool equals(const IPosition<T>& other) const = 0;
};

} // namespace adt
} // namespace corvane

#endif
