// PIterator<T>: the position iterator of Sequence<T>, over a core snapshot
// of the sequence's nodes taken when `positions` was called.
//
// Ownership: the iterator is handed out new: the caller deletes it, which
// releases the core snapshot and nothing else. It owns the core iterator it
// is built on. Every position answered by `next` is a new Position<T>: the
// caller deletes it.
//
// Throws: `next` throws NoSuchElementException* (the catcher deletes it) when
// the snapshot is exhausted.
#ifndef CORVANE_ADT_STD_PITERATOR_H
#define CORVANE_ADT_STD_PITERATOR_H

#include <corvane.adt.std/Position.h>
#include <corvane.adt/IPIterator.h>
#include <corvane.core.adt/IPIterator.h>
#include <corvane/NoSuchElementException.h>
#include <corvane/Object.h>

namespace corvane {
namespace adt {
namespace std {

template <class T> class PIterator : public corvane::Object, public corvane::adt::IPIterator<T> {
public:
    // Takes ownership of the core iterator.
    explicit PIterator(::corvane::core::adt::_IPIterator* iterator) : iterator(iterator) {}
    PIterator(const PIterator&) = delete;
    ~PIterator() override {
        iterator = static_cast<::corvane::core::adt::_IPIterator*>(iterator->free(iterator));
    }

    void reset() const override { iterator->reset(iterator); }
    // A new position; the caller deletes it. Throws NoSuchElementException*.
    IPosition<T>* next() override { return nextPosition(); }
    const IPosition<T>* next() const override { return nextPosition(); }
    bool hasNext() const override { return iterator->hasNext(iterator) != 0; }

private:
    Position<T>* nextPosition() const {
        const ::corvane::core::adt::_IPosition* position = iterator->next(iterator);
        if (position == nullptr) {
            throw new corvane::exceptions::NoSuchElementException();
        }
        return new Position<T>(position);
    }

    ::corvane::core::adt::_IPIterator* iterator;
};

} // namespace std
} // namespace adt
} // namespace corvane

#endif
