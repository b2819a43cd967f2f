// IList<T>: a position-addressed list of owned elements.
//
// Ownership: the list owns every element it holds and deletes what it still
// holds when it is destroyed. Every element handed to an insert operation
// passes to the list; an element answered by `replace` or `remove` belongs
// to the caller. Every position answered here is a new object: the caller
// deletes it. `remove` deletes the position object it is given. `elements`
// and `positions` answer a new snapshot iterator: the caller deletes it.
//
// Throws (each object thrown as a pointer; the catcher deletes it):
// - NoSuchElementException*: `first`, `last` on an empty list; `prev`,
//   `previous`, `next` at the ends; a position that designates no element
//   of this list.
// - ::std::bad_cast: a position of another implementation class given by
//   reference.
// Const overloads take the same steps and answer const views.
#ifndef CORVANE_ADT_ILIST_H
#define CORVANE_ADT_ILIST_H

#include <corvane.adt/IIterator.h>
#include <corvane.adt/IPIterator.h>
#include <corvane.adt/IPosition.h>
#include <corvane/Interface.h>

namespace corvane {
namespace adt {

template <class T> class IList : public corvane::Interface {
public:
    virtual ~IList() {}

    // New position of e, which passes to the list; the caller deletes the position.
    virtual IPosition<T>* insertFirst(T* e) = 0;
    virtual IPosition<T>* insertLast(T* e) = 0;
    virtual IPosition<T>* insertBefore(IPosition<T>& p, T* e) = 0;
    virtual IPosition<T>* insertAfter(IPosition<T>& p, T* e) = 0;
    // Stores e at p and answers the previous element: the caller deletes it.
    virtual T* replace(IPosition<T>& p, T* e) = 0;
    // Removes and answers p's element (the caller deletes it); p is deleted.
    virtual T* remove(IPosition<T>* p) = 0;
    // New positions; the caller deletes them.
    virtual IPosition<T>* first() = 0;
    virtual IPosition<T>* last() = 0;
    virtual IPosition<T>* prev(IPosition<T>& p) = 0;
    virtual IPosition<T>* previous(IPosition<T>& p) = 0;
    virtual IPosition<T>* next(IPosition<T>& p) = 0;
    // New snapshot iterators; the caller deletes them.
    virtual IIterator<T>* elements() = 0;
    virtual IPIterator<T>* positions() = 0;

    virtual const IPosition<T>* first() const = 0;
    virtual const IPosition<T>* last() const = 0;
    virtual const IPosition<T>* prev(const IPosition<T>& p) const = 0;
    virtual const IPosition<T>* previous(const IPosition<T>& p) const = 0;
    virtual const IPosition<T>* next(const IPosition<T>& p) const = 0;
    virtual const IIterator<T>* elements() const = 0;
    virtual const IPIterator<T>* positions() const = 0;

    virtual long size() const = 0;
    virtual bool isEmpty() const = 0;
};

} // namespace adt
} // namespace corvane

#endif
