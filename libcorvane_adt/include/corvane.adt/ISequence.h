// ISequence<T>: a list of owned elements that is also addressed by rank,
// counted from 0.
//
// Ownership, as for IList<T>: the sequence owns every element it holds and
// deletes what it still holds when it is destroyed. Elements handed to `add`
// and `set` pass to the sequence even when the call throws (they are deleted
// before the exception leaves). Elements answered by `removeFirst`,
// `removeLast`, `removeFrom`, and the previous element answered by `set`,
// belong to the caller; those answered by `getFirst`, `getLast` and `get`
// are borrowed: valid while the sequence lives and holds them. `atRank`
// answers a new position: the caller deletes it.
//
// Throws (each object thrown as a pointer; the catcher deletes it):
// - NoSuchElementException*: `removeFirst`, `removeLast`, `getFirst`,
//   `getLast` on an empty sequence; `rankOf` of a position that designates
//   no element of this sequence.
// - IndexOutOfBoundsException*: `add` with r < 0 or r > size(); `set`,
//   `removeFrom`, `get`, `atRank` with r < 0 or r >= size(); `removeFrom`
//   and `get` at a rank whose element is null (`removeFrom` has removed it).
// - ::std::bad_cast: `rankOf` of a position of another implementation class.
#ifndef CORVANE_ADT_ISEQUENCE_H
#define CORVANE_ADT_ISEQUENCE_H

#include <corvane.adt/IList.h>
#include <corvane.adt/IPosition.h>

namespace corvane {
namespace adt {

template <class T> class ISequence : public IList<T> {
public:
    virtual ~ISequence() {}

    // e passes to the sequence.
    virtual void addFirst(T* e) = 0;
    virtual void addLast(T* e) = 0;
    // Answers the removed element: the caller deletes it.
    virtual T* removeFirst() = 0;
    virtual T* removeLast() = 0;
    // Borrowed: valid while the sequence lives and holds it.
    virtual T* getFirst() = 0;
    virtual T* getLast() = 0;
    virtual const T* getFirst() const = 0;
    virtual const T* getLast() const = 0;
    // e passes to the sequence and gets rank r; deleted when r is out of range.
    virtual void add(long r, T* e) = 0;
    // e replaces rank r; answers the previous element: the caller deletes it.
    virtual T* set(long r, T* e) = 0;
    // Answers the removed element: the caller deletes it.
    virtual T* removeFrom(long r) = 0;
    // Borrowed: valid while the sequence lives and holds it.
    virtual T* get(long r) = 0;
    virtual const T* get(long r) const = 0;
    // True when 0 <= r < size().
    virtual bool has(long r) const = 0;
    virtual long rankOf(const IPosition<T>& p) const = 0;
    // New position of rank r; the caller deletes it.
    virtual IPosition<T>* atRank(long r) = 0;
    virtual const IPosition<T>* atRank(long r) const = 0;
};

} // namespace adt
} // namespace corvane

#endif
