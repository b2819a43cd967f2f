// Sequence<T>: the typed, owning sequence of the object layer, addressed by
// rank (counted from 0) and by Position<T> objects, over one core sequence
// that keeps the order and the size.
//
// Ownership:
// - The sequence owns every element it holds and deletes (through its
//   virtual destructor) each one it still holds when it is destroyed, first
//   to last. T must therefore have a virtual destructor and every element be
//   a single heap object; a null element may be stored.
// - An element handed to `addFirst`, `addLast`, `insertFirst`, `insertLast`,
//   `insertBefore`, `insertAfter`, `replace`, `add` or `set` passes to the
//   sequence; `add` and `set` delete it before they throw.
// - An element answered by `removeFirst`, `removeLast`, `remove`,
//   `removeFrom`, and the previous element answered by `replace` and `set`,
//   belongs to the caller: the caller deletes it.
// - An element answered by `getFirst`, `getLast`, `get` (or a position's
//   `getElement`, an iterator's `next`) is borrowed: valid while the sequence
//   lives and holds it.
// - Every position answered here is a new Position<T>: the caller deletes it;
//   deleting it never changes the sequence. `remove` deletes the position
//   object it is given.
// - `elements` and `positions` answer a new snapshot iterator: the caller
//   deletes it.
// A sequence is not copyable.
//
// Throws (each thrown as a pointer to a new object; the catcher deletes it):
// - NoSuchElementException*: `removeFirst`, `removeLast`, `getFirst`,
//   `getLast`, `first`, `last` on an empty sequence; `prev`, `previous`,
//   `next` at the ends; a position given by reference that designates no
//   element of this sequence (nothing changes, an element given stays the
//   caller's).
// - IndexOutOfBoundsException* carrying the rank: `add` with r < 0 or
//   r > size(); `set`, `removeFrom`, `get`, `atRank` with r < 0 or
//   r >= size(); `removeFrom` and `get` at a rank whose element is null
//   (`removeFrom` has then removed it).
// - ::std::bad_cast: a position given by reference that is not a Position<T>.
// - ::std::bad_alloc (by value): out of memory, in the constructor and in
//   every member that stores an element, answers a position or a snapshot.
//   Nothing changes then, except that an element being stored is deleted.
// `remove` of a null pointer, of a position of another class or of another
// sequence answers null and changes nothing (the position object is deleted
// unless null). A position whose element was removed must not be used.
#ifndef CORVANE_ADT_STD_SEQUENCE_H
#define CORVANE_ADT_STD_SEQUENCE_H

#include <type_traits>

#include <corvane.adt.std/CoreElement.h>
#include <corvane.adt.std/Iterator.h>
#include <corvane.adt.std/PIterator.h>
#include <corvane.adt.std/Position.h>
#include <corvane.adt/ISequence.h>
#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdSequence.h>
#include <corvane/IndexOutOfBoundsException.h>
#include <corvane/NoSuchElementException.h>
#include <corvane/Object.h>

namespace corvane {
namespace adt {
namespace std {

template <class T> class Sequence : public corvane::Object, public corvane::adt::ISequence<T> {
public:
    Sequence() : core(detail::made(::corvane::core::adt::std::StdADTFactory_createSequence())) {}
    Sequence(const Sequence&) = delete;

    // Deletes the elements still held, first to last, then releases the core
    // (whose own release of elements is never used). The count is read once:
    // each element is taken straight from the core, without the emptiness
    // checks of removeFirst, since nothing else may use a sequence being destroyed.
    ~Sequence() override {
        static_assert(::std::has_virtual_destructor<T>::value,
                      "elements are deleted through a virtual destructor");
        for (long remaining = core->size(core); remaining > 0; --remaining) {
            delete detail::fromCore<T>(core->removeFirst(core));
        }
        core = static_cast<CoreSequence*>(core->free(core));
    }

    // e passes to the sequence.
    void addFirst(T* e) override {
        stored(e, [this, e] { core->addFirst(core, e); });
    }
    void addLast(T* e) override {
        stored(e, [this, e] { core->addLast(core, e); });
    }
    // Answers the removed element: the caller deletes it. Throws
    // NoSuchElementException*.
    T* removeFirst() override {
        requireElements();
        return detail::fromCore<T>(core->removeFirst(core));
    }
    T* removeLast() override {
        requireElements();
        return detail::fromCore<T>(core->removeLast(core));
    }
    // Borrowed: valid while the sequence lives. Throws NoSuchElementException*.
    T* getFirst() override { return firstElement(); }
    T* getLast() override { return lastElement(); }
    const T* getFirst() const override { return firstElement(); }
    const T* getLast() const override { return lastElement(); }

    // New position of e, which passes to the sequence; the caller deletes the position.
    IPosition<T>* insertFirst(T* e) override { return inserted(e, core->insertFirst(core, e)); }
    IPosition<T>* insertLast(T* e) override { return inserted(e, core->insertLast(core, e)); }
    // Throws NoSuchElementException* (e stays the caller's), ::std::bad_cast.
    IPosition<T>* insertBefore(IPosition<T>& p, T* e) override {
        const CorePosition* position = corePositionOf(p);
        return inserted(e, core->insertBefore(core, position, e));
    }
    IPosition<T>* insertAfter(IPosition<T>& p, T* e) override {
        const CorePosition* position = corePositionOf(p);
        return inserted(e, core->insertAfter(core, position, e));
    }
    // Answers the previous element: the caller deletes it.
    // Throws NoSuchElementException* (e stays the caller's), ::std::bad_cast.
    T* replace(IPosition<T>& p, T* e) override {
        return detail::fromCore<T>(core->replace(core, corePositionOf(p), e));
    }
    // Answers the removed element (the caller deletes it); p is deleted. Null, with no
    // change, for a position that designates no element of this sequence.
    T* remove(IPosition<T>* p) override {
        const Position<T>* position = dynamic_cast<const Position<T>*>(p);
        T* element = nullptr;
        if (position != nullptr && holds(position->getCorePosition())) {
            element = detail::fromCore<T>(core->remove(core, position->getCorePosition()));
        }
        delete p;
        return element;
    }
    // New positions; the caller deletes them. Throw NoSuchElementException*
    // (and prev / previous / next ::std::bad_cast).
    IPosition<T>* first() override { return firstPosition(); }
    IPosition<T>* last() override { return lastPosition(); }
    IPosition<T>* prev(IPosition<T>& p) override { return previousPosition(p); }
    IPosition<T>* previous(IPosition<T>& p) override { return prev(p); }
    IPosition<T>* next(IPosition<T>& p) override { return nextPosition(p); }
    // New snapshot iterators; the caller deletes them.
    IIterator<T>* elements() override { return elementSnapshot(); }
    IPIterator<T>* positions() override { return positionSnapshot(); }

    const IPosition<T>* first() const override { return firstPosition(); }
    const IPosition<T>* last() const override { return lastPosition(); }
    const IPosition<T>* prev(const IPosition<T>& p) const override { return previousPosition(p); }
    const IPosition<T>* previous(const IPosition<T>& p) const override { return prev(p); }
    const IPosition<T>* next(const IPosition<T>& p) const override { return nextPosition(p); }
    const IIterator<T>* elements() const override { return elementSnapshot(); }
    const IPIterator<T>* positions() const override { return positionSnapshot(); }

    // e passes to the sequence and gets rank r, or is deleted before
    // IndexOutOfBoundsException* is thrown when r < 0 or r > size().
    void add(long r, T* e) override {
        if (r < 0 || r > size()) {
            delete e;
            throw new corvane::exceptions::IndexOutOfBoundsException(r);
        }
        stored(e, [this, r, e] { core->add(core, r, e); });
    }
    // e replaces rank r; answers the previous element: the caller deletes it.
    // When r is not a rank of the sequence, e is deleted before IndexOutOfBoundsException*
    // is thrown.
    T* set(long r, T* e) override {
        if (!has(r)) {
            delete e;
            throw new corvane::exceptions::IndexOutOfBoundsException(r);
        }
        return detail::fromCore<T>(core->set(core, r, e));
    }
    // Answers the removed element: the caller deletes it. Throws
    // IndexOutOfBoundsException*.
    T* removeFrom(long r) override {
        requireRank(r);
        return nonNullAt(r, core->removeFrom(core, r));
    }
    // Borrowed: valid while the sequence lives. Throws IndexOutOfBoundsException*.
    T* get(long r) override { return elementAt(r); }
    const T* get(long r) const override { return elementAt(r); }
    bool has(long r) const override { return r >= 0 && r < size(); }
    // Throws NoSuchElementException*, ::std::bad_cast.
    long rankOf(const IPosition<T>& p) const override {
        return core->rankOf(core, corePositionOf(p));
    }
    // New position; the caller deletes it. Throws IndexOutOfBoundsException*.
    IPosition<T>* atRank(long r) override { return positionAt(r); }
    const IPosition<T>* atRank(long r) const override { return positionAt(r); }
    bool isEmpty() const override { return core->isEmpty(core) != 0; }
    long size() const override { return core->size(core); }

private:
    typedef ::corvane::core::adt::std::ISequence CoreSequence;
    typedef ::corvane::core::adt::_IPosition CorePosition;

    // A node of this sequence that the core answered (null when it could not
    // make the node).
    static Position<T>* wrap(const CorePosition* position) {
        return new Position<T>(detail::made(position));
    }

    // Runs a core store of e, which answers nothing: the size tells whether
    // e went in. A refused element is deleted.
    template <class Store> void stored(T* e, Store store) {
        const long before = size();
        store();
        if (size() == before) {
            delete e;
            throw ::std::bad_alloc();
        }
    }

    // The new position of an inserted e. When the core could not insert it,
    // or its position cannot be made, e is taken out again and deleted.
    Position<T>* inserted(T* e, const CorePosition* position) {
        if (position == nullptr) {
            delete e;
            throw ::std::bad_alloc();
        }
        try {
            return new Position<T>(position);
        } catch (...) {
            core->remove(core, position);
            delete e;
            throw;
        }
    }

    // A node from the neighbour queries of p, where null means "no
    // neighbour" at the end the query goes to, and else that the node could
    // not be made.
    Position<T>* neighbour(const CorePosition* position, const CorePosition* p,
                           long endRank) const {
        if (position == nullptr && core->rankOf(core, p) == endRank) {
            throw new corvane::exceptions::NoSuchElementException();
        }
        return wrap(position);
    }

    void requireElements() const {
        if (isEmpty()) {
            throw new corvane::exceptions::NoSuchElementException();
        }
    }

    void requireRank(long r) const {
        if (!has(r)) {
            throw new corvane::exceptions::IndexOutOfBoundsException(r);
        }
    }

    // A null element at a valid rank reads as a missing one.
    static T* nonNullAt(long r, const void* element) {
        if (element == nullptr) {
            throw new corvane::exceptions::IndexOutOfBoundsException(r);
        }
        return detail::fromCore<T>(element);
    }

    bool holds(const CorePosition* position) const { return core->rankOf(core, position) >= 0; }

    // The core node of a position of this sequence. Asked first, so that a
    // node of another sequence is told apart from a null element or a null
    // neighbour, which the core answers the same way.
    const CorePosition* corePositionOf(const IPosition<T>& p) const {
        const CorePosition* position = dynamic_cast<const Position<T>&>(p).getCorePosition();
        if (!holds(position)) {
            throw new corvane::exceptions::NoSuchElementException();
        }
        return position;
    }

    T* firstElement() const {
        requireElements();
        return detail::fromCore<T>(core->getFirst(core));
    }

    T* lastElement() const {
        requireElements();
        return detail::fromCore<T>(core->getLast(core));
    }

    T* elementAt(long r) const {
        // The core answers null for a rank out of range as for a null
        // element, and both are the same miss here, so one call decides.
        return nonNullAt(r, core->get(core, r));
    }

    Position<T>* firstPosition() const {
        requireElements();
        return wrap(core->first(core));
    }

    Position<T>* lastPosition() const {
        requireElements();
        return wrap(core->last(core));
    }

    Position<T>* previousPosition(const IPosition<T>& p) const {
        const CorePosition* position = corePositionOf(p);
        return neighbour(core->prev(core, position), position, 0);
    }

    Position<T>* nextPosition(const IPosition<T>& p) const {
        const CorePosition* position = corePositionOf(p);
        return neighbour(core->next(core, position), position, size() - 1);
    }

    Position<T>* positionAt(long r) const {
        requireRank(r);
        return wrap(core->atRank(core, r));
    }

    Iterator<T>* elementSnapshot() const {
        return detail::wrapMade<Iterator<T>>(core->elements(core));
    }
    PIterator<T>* positionSnapshot() const {
        return detail::wrapMade<PIterator<T>>(core->positions(core));
    }

    CoreSequence* core;
};

} // namespace std
} // namespace adt
} // namespace corvane

#endif
