// IPIterator<T>: a forward walk over a snapshot of a sequence's positions,
// taken when the iterator was made; later changes are not seen.
//
// Ownership: the iterator belongs to whoever received it (the caller deletes
// it); deleting it releases the snapshot only. Every position answered by
// `next` is a new object: the caller deletes it.
//
// Throws: `next` throws NoSuchElementException* (the catcher deletes it) when
// the snapshot is exhausted.
#ifndef CORVANE_ADT_IPITERATOR_H
#define CORVANE_ADT_IPITERATOR_H

#include <corvane.adt/IPosition.h>
#include <corvane/Interface.h>

namespace corvane {
namespace adt {

template <class T> class IPIterator : public corvane::Interface {
public:
    virtual ~IPIterator() {}

    // Back to the first position of the snapshot.
    virtual void reset() const = 0;
    // A new position; the caller deletes it. Throws NoSuchElementException*.
    virtual IPosition<T>* next() = 0;
    virtual const IPosition<T>* next() const = 0;
    virtual bool hasNext() const = 0;
};

} // namespace adt
} // namespace corvane

#endif
