// EIterator<T>: the entry iterator of the dictionaries, over a core snapshot
// of entries taken when `entries` or `findAll` was called.
//
// Ownership: the iterator is handed out new: the caller deletes it, which
// releases the core snapshot and nothing else. It owns the core iterator it
// is built on. Every entry answered by `next` is a new Entry<T>: the caller
// deletes it.
//
// Throws: `next` throws NoSuchElementException* (the catcher deletes it) when
// the snapshot is exhausted.
#ifndef CORVANE_ADT_STD_EITERATOR_H
#define CORVANE_ADT_STD_EITERATOR_H

#include <corvane.adt.std/Entry.h>
#include <corvane.adt/IEIterator.h>
#include <corvane.core.adt/IEIterator.h>
#include <corvane/NoSuchElementException.h>
#include <corvane/Object.h>

namespace corvane {
namespace adt {
namespace std {

template <class T> class EIterator : public corvane::Object, public corvane::adt::IEIterator<T> {
public:
    // Takes ownership of the core iterator.
    explicit EIterator(::corvane::core::adt::_IEIterator* iterator) : iterator(iterator) {}
    EIterator(const EIterator&) = delete;
    ~EIterator() override {
        iterator = static_cast<::corvane::core::adt::_IEIterator*>(iterator->free(iterator));
    }

    void reset() const override { iterator->reset(iterator); }
    // A new entry; the caller deletes it. Throws NoSuchElementException*.
    IEntry<T>* next() override { return nextEntry(); }
    const IEntry<T>* next() const override { return nextEntry(); }
    bool hasNext() const override { return iterator->hasNext(iterator) != 0; }

private:
    Entry<T>* nextEntry() const {
        const ::corvane::core::adt::_IEntry* entry = iterator->next(iterator);
        if (entry == nullptr) {
            throw new corvane::exceptions::NoSuchElementException();
        }
        return new Entry<T>(entry);
    }

    ::corvane::core::adt::_IEIterator* iterator;
};

} // namespace std
} // namespace adt
} // namespace corvane

#endif
