// Iterator<T>: the element iterator of Sequence<T> and of the dictionaries'
// `values`, over a core snapshot taken when the container made it.
//
// Ownership: the iterator is handed out new: the caller deletes it, which
// releases the core snapshot and nothing else. It owns the core iterator it
// is built on. Elements answered by `next` are borrowed: valid while the
// container lives and holds them.
//
// Throws: `next` throws NoSuchElementException* (the catcher deletes it) when
// the snapshot is exhausted or the element reached is null.
#ifndef CORVANE_ADT_STD_ITERATOR_H
#define CORVANE_ADT_STD_ITERATOR_H

#include <corvane.adt.std/CoreElement.h>
#include <corvane.adt/IIterator.h>
#include <corvane.core.adt/IIterator.h>
#include <corvane/NoSuchElementException.h>
#include <corvane/Object.h>

namespace corvane {
namespace adt {
namespace std {

template <class T> class Iterator : public corvane::Object, public corvane::adt::IIterator<T> {
public:
    // Takes ownership of the core iterator.
    explicit Iterator(::corvane::core::adt::_IIterator* iterator) : iterator(iterator) {}
    Iterator(const Iterator&) = delete;
    ~Iterator() override {
        iterator = static_cast<::corvane::core::adt::_IIterator*>(iterator->free(iterator));
    }

    void reset() const override { iterator->reset(iterator); }
    // Borrowed. Throws NoSuchElementException*.
    T* next() override { return nextElement(); }
    const T* next() const override { return nextElement(); }
    bool hasNext() const override { return iterator->hasNext(iterator) != 0; }

private:
    T* nextElement() const {
        const void* element = iterator->next(iterator);
        if (element == nullptr) {
            throw new corvane::exceptions::NoSuchElementException();
        }
        return detail::fromCore<T>(element);
    }

    ::corvane::core::adt::_IIterator* iterator;
};

} // namespace std
} // namespace adt
} // namespace corvane

#endif
