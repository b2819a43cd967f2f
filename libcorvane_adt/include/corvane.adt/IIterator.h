// IIterator<T>: a forward walk over a snapshot of a container's elements,
// taken when the iterator was made; later changes are not seen.
//
// Ownership: the iterator belongs to whoever received it (the caller deletes
// it); deleting it releases the snapshot only. Elements answered by `next`
// are borrowed: valid while the container lives and holds them.
//
// Throws: `next` throws NoSuchElementException* (the catcher deletes it) when
// the snapshot is exhausted or the element reached is null.
#ifndef CORVANE_ADT_IITERATOR_H
#define CORVANE_ADT_IITERATOR_H

#include <corvane/Interface.h>

namespace corvane {
namespace adt {

template <class T> class IIterator : public corvane::Interface {
public:
    virtual ~IIterator() {}

    // Back to the first element of the snapshot.
    virtual void reset() const = 0;
    // The next element; borrowed. Throws NoSuchElementException*.
    virtual T* next() = 0;
    virtual const T* next() const = 0;
    virtual bool hasNext() const = 0;
};

} // namespace adt
} // namespace corvane

#endif
