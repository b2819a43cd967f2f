// IEIterator<T>: a forward walk over a snapshot of a dictionary's entries,
// taken when the iterator was made; later changes are not seen.
//
// Ownership: the iterator belongs to whoever received it (the caller deletes
// it); deleting it releases the snapshot only. Every entry answered by
// `next` is a new object: the caller deletes it.
//
// Throws: `next` throws NoSuchElementException* (the catcher deletes it) when
// the snapshot is exhausted.
#ifndef CORVANE_ADT_IEITERATOR_H
#define CORVANE_ADT_IEITERATOR_H

#include <corvane.adt/IEntry.h>
#include <corvane/Interface.h>

namespace corvane {
namespace adt {

template <class T> class IEIterator : public corvane::Interface {
public:
    virtual ~IEIterator() {}

    // Back to the first entry of the snapshot.
    virtual void reset() const = 0;
    // A new entry object; the caller deletes it. Throws NoSuchElementException*.
    virtual IEntry<T>* next() = 0;
    virtual const IEntry<T>* next() const = 0;
    virtual bool hasNext() const = 0;
};

} // namespace adt
} // namespace corvane

#endif
