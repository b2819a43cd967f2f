// IDictionary<T>: a multimap from character-string keys to values of type T,
// kept in insertion order. Equal keys may be inserted any number of times;
// lookups answer the earliest inserted match. Keys compare byte-wise and
// prefixes are byte prefixes.
//
// Ownership: every key stays the caller's (the dictionary stores its own
// copy). Whether the dictionary deletes the values it still holds when it is
// destroyed is decided by the implementation class. A value answered by
// `remove` belongs to the caller. Every entry answered by `insert`,
// `insertRef`, `find` and `startsWith` is a new object: the caller deletes
// it. `remove` deletes the entry object it is given. `findAll`, `entries` and
// `values` answer a new snapshot iterator: the caller deletes it.
//
// Throws: `find` and `startsWith` throw NoSuchElementException* (the catcher
// deletes it) when nothing matches, unless the implementation was told to
// answer null instead. `containsKey` and `containsKeyPrefix` never throw.
// Const overloads take the same steps and answer const views.
#ifndef CORVANE_ADT_IDICTIONARY_H
#define CORVANE_ADT_IDICTIONARY_H

#include <corvane.adt/IEIterator.h>
#include <corvane.adt/IEntry.h>
#include <corvane.adt/IIterator.h>
#include <corvane/Interface.h>

namespace corvane {
namespace adt {

template <class T> class IDictionary : public corvane::Interface {
public:
    virtual ~IDictionary() {}

    // Stores value under a copy of key; the caller deletes the new entry.
    virtual IEntry<T>* insert(const char* key, T* value) = 0;
    virtual IEntry<T>* insertRef(const char* key, T& value) = 0;
    // Removes e's entry and deletes e; the value belongs to the caller (null
    // when e's entry is not in this dictionary).
    virtual T* remove(IEntry<T>* e) = 0;
    // The earliest entry with this key / key prefix; the caller deletes it.
    virtual IEntry<T>* find(const char* key) = 0;
    virtual IEntry<T>* startsWith(const char* prefix) = 0;
    // New snapshot iterators; the caller deletes them.
    virtual IEIterator<T>* findAll(const char* key) = 0;
    virtual IEIterator<T>* entries() = 0;
    virtual IIterator<T>* values() = 0;

    virtual const IEntry<T>* find(const char* key) const = 0;
    virtual const IEntry<T>* startsWith(const char* prefix) const = 0;
    virtual const IEIterator<T>* findAll(const char* key) const = 0;
    virtual const IEIterator<T>* entries() const = 0;
    virtual const IIterator<T>* values() const = 0;

    virtual bool containsKey(const char* key) const = 0;
    virtual bool containsKeyPrefix(const char* prefix) const = 0;
    virtual bool isEmpty() const = 0;
    virtual long size() const = 0;
};

} // namespace adt
} // namespace corvane

#endif
