// NonDeletingDictionary<T> and Dictionary<T>: the typed dictionaries of the
// object layer, multimaps from character-string keys to values of type T in
// insertion order, each over one unsorted core dictionary. Equal keys may be
// inserted any number of times; `find` and `startsWith` answer the earliest
// inserted match. Keys compare byte-wise; prefixes are byte prefixes. The
// core indexes the keys: `find`, `has`, `valueOf`, `containsKey` and
// `findAll` take constant expected time (plus the matches); prefix searches
// and removal scan the entries.
//
// Ownership:
// - Keys stay the caller's: insertions, prefix searches and `findAll` make a
//   temporary core key from the characters and release it before returning;
//   the exact lookups (`find`, `has`, `containsKey`, `valueOf`) hand the
//   characters to the core's index as they are. A stored entry keeps its own
//   copy of its key.
// - Values: `insert` and `insertRef` store the value's address. When it is
//   destroyed, Dictionary<T> deletes every value it still holds (through the
//   value's virtual destructor), whichever insertion stored it;
//   NonDeletingDictionary<T> deletes none. The core is never allowed to
//   release a value. A value answered by `remove` belongs to the caller.
// - Every entry answered by `insert`, `insertRef`, `find` and `startsWith` is
//   a new Entry<T>: the caller deletes it; deleting it never changes the
//   dictionary. `remove` deletes the entry object it is given.
// - `findAll`, `entries` and `values` answer a new snapshot iterator: the
//   caller deletes it. Each entry its `next` answers is a new Entry<T> that
//   the caller deletes (see EIterator.h); the values reached are borrowed:
//   valid while the dictionary lives and holds them.
// A dictionary is not copyable.
//
// Throws (each thrown as a pointer to a new object; the catcher deletes it):
// - NoSuchElementException*: `find` and `startsWith` when nothing matches,
//   unless `setThrowExceptions(false)` made them answer null.
// - ::std::bad_alloc (by value): out of memory, in the constructor, the
//   insertions, the prefix searches and the snapshots. Nothing is stored
//   then, and a value being inserted stays the caller's.
// `has`, `valueOf`, `containsKey` and `containsKeyPrefix` never throw, and
// destroying a dictionary allocates nothing.
// `remove` of an entry not in this dictionary, of an entry object of another
// class or of null answers null and changes nothing (the entry object is
// deleted).
#ifndef CORVANE_ADT_STD_DICTIONARY_H
#define CORVANE_ADT_STD_DICTIONARY_H

#include <type_traits>

#include <corvane.adt.std/CoreElement.h>
#include <corvane.adt.std/EIterator.h>
#include <corvane.adt.std/Entry.h>
#include <corvane.adt.std/Iterator.h>
#include <corvane.adt/IDictionary.h>
#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdDictionary.h>
#include <corvane.core.adt/IDictionary.h>
#include <corvane.core.adt/IKey.h>
#include <corvane/NoSuchElementException.h>
#include <corvane/Object.h>

namespace corvane {
namespace adt {
namespace std {

template <class T>
class NonDeletingDictionary : public corvane::Object, public corvane::adt::IDictionary<T> {
public:
    NonDeletingDictionary()
        : core(detail::made(::corvane::core::adt::std::StdADTFactory_createDictionary())),
          throwExceptions(true) {}
    NonDeletingDictionary(const NonDeletingDictionary&) = delete;

    // Removes every entry without touching the values, then releases the core.
    ~NonDeletingDictionary() override {
        removeEntries([](T*) {});
        core = static_cast<CoreDictionary*>(core->free(core));
    }

    // Whether `find` and `startsWith` throw (the default) or answer null on a miss.
    virtual void setThrowExceptions(bool on) { throwExceptions = on; }
    // Stores value under a copy of key; the caller deletes the new entry.
    IEntry<T>* insert(const char* key, T* value) override {
        CoreKey coreKey(key);
        return entryOf(detail::made(core->insert(core, coreKey.get(), value)));
    }
    IEntry<T>* insertRef(const char* key, T& value) override {
        CoreKey coreKey(key);
        return entryOf(detail::made(core->insertRef(core, coreKey.get(), &value)));
    }
    // Removes e's entry and deletes e; the value belongs to the caller.
    T* remove(IEntry<T>* e) override {
        const Entry<T>* entry = dynamic_cast<const Entry<T>*>(e);
        T* value = nullptr;
        if (entry != nullptr) {
            value = detail::fromCore<T>(core->remove(core, entry->getCoreEntry()));
        }
        delete e;
        return value;
    }
    // Removes the earliest entry with this key that holds value; answers
    // whether there was one. The value stays the caller's. Allocates nothing
    // and never throws.
    bool removeValue(const char* key, const T* value) {
        const CoreEntry* entry = ::corvane::core::adt::std::StdDictionary_findCharsHolding(
            core, key != nullptr ? key : "", value);
        if (entry == nullptr) {
            return false;
        }
        core->remove(core, entry);
        return true;
    }
    // The earliest entry with this key / key prefix; the caller deletes it.
    // Throws NoSuchElementException* on a miss unless told not to.
    IEntry<T>* find(const char* key) override { return findEntry(key); }
    IEntry<T>* startsWith(const char* prefix) override { return findPrefix(prefix); }
    // New snapshot of every entry with this key, in insertion order; the caller deletes it.
    IEIterator<T>* findAll(const char* key) override { return findEvery(key); }
    // True when an entry has this key. Never throws.
    virtual bool has(const char* key) const { return firstEntry(key) != nullptr; }
    // The value of the earliest entry with this key, or null when no entry has
    // it (or its value is null): one lookup, no entry object, never throws.
    T* valueOf(const char* key) const {
        const CoreEntry* entry = firstEntry(key);
        return entry != nullptr ? detail::fromCore<T>(entry->getValue(entry)) : nullptr;
    }
    const IEntry<T>* find(const char* key) const override { return findEntry(key); }
    const IEntry<T>* startsWith(const char* prefix) const override { return findPrefix(prefix); }
    const IEIterator<T>* findAll(const char* key) const override { return findEvery(key); }
    // New snapshots in insertion order; the caller deletes them.
    IEIterator<T>* entries() override { return entrySnapshot(); }
    const IEIterator<T>* entries() const override { return entrySnapshot(); }
    const IIterator<T>* values() const override { return valueSnapshot(); }
    Iterator<T>* values() override { return valueSnapshot(); }
    bool containsKey(const char* key) const override { return firstEntry(key) != nullptr; }
    bool containsKeyPrefix(const char* prefix) const override {
        CoreKey coreKey(prefix);
        return core->containsKeyPrefix(core, coreKey.get()) != 0;
    }
    long size() const override { return core->size(core); }
    bool isEmpty() const override { return core->isEmpty(core) != 0; }

protected:
    // Removes every entry in insertion order and hands each value to
    // dispose; allocates nothing.
    template <class Dispose> void removeEntries(Dispose dispose) {
        while (const CoreEntry* entry = ::corvane::core::adt::std::StdDictionary_first(core)) {
            dispose(detail::fromCore<T>(core->remove(core, entry)));
        }
    }

private:
    typedef ::corvane::core::adt::_IDictionary CoreDictionary;
    typedef ::corvane::core::adt::_IEntry CoreEntry;

    // A core key over the caller's characters for the span of one call.
    class CoreKey {
    public:
        explicit CoreKey(const char* characters)
            : key(detail::made(::corvane::core::adt::std::StdADTFactory_createKey(characters))) {}
        CoreKey(const CoreKey&) = delete;
        CoreKey& operator=(const CoreKey&) = delete;
        ~CoreKey() { key->free(key); }
        const ::corvane::core::adt::_IKey* get() const { return key; }

    private:
        ::corvane::core::adt::_IKey* key;
    };

    Entry<T>* found(const CoreEntry* entry) const {
        if (entry != nullptr) {
            return new Entry<T>(entry);
        }
        if (throwExceptions) {
            throw new corvane::exceptions::NoSuchElementException();
        }
        return nullptr;
    }

    Entry<T>* findEntry(const char* key) const { return found(firstEntry(key)); }

    // The new Entry over a core entry just stored; when it cannot be made,
    // the core entry is taken out again.
    Entry<T>* entryOf(const CoreEntry* entry) {
        try {
            return new Entry<T>(entry);
        } catch (...) {
            core->remove(core, entry);
            throw;
        }
    }

    // The core's find for a key of these characters (a null key is the empty
    // one, as for a key record), asked by the characters themselves: the
    // core made by the factory is the indexed StdDictionary, and an exact
    // lookup then needs no key record allocated and freed around it.
    const CoreEntry* firstEntry(const char* key) const {
        return ::corvane::core::adt::std::StdDictionary_findChars(core, key != nullptr ? key : "");
    }

    Entry<T>* findPrefix(const char* prefix) const {
        CoreKey coreKey(prefix);
        return found(core->startsWith(core, coreKey.get()));
    }

    EIterator<T>* findEvery(const char* key) const {
        CoreKey coreKey(key);
        return detail::wrapMade<EIterator<T>>(core->findAll(core, coreKey.get()));
    }

    EIterator<T>* entrySnapshot() const {
        return detail::wrapMade<EIterator<T>>(core->entries(core));
    }
    Iterator<T>* valueSnapshot() const { return detail::wrapMade<Iterator<T>>(core->values(core)); }

    CoreDictionary* core;
    bool throwExceptions;
};

template <class T> class Dictionary : public NonDeletingDictionary<T> {
public:
    Dictionary() {}
    Dictionary(const Dictionary&) = delete;

    // Removes every entry in insertion order, deleting each value that is not
    // null; the base then releases the now empty core.
    ~Dictionary() override {
        static_assert(::std::has_virtual_destructor<T>::value,
                      "values are deleted through a virtual destructor");
        this->removeEntries([](T* value) { delete value; });
    }
};

} // namespace std
} // namespace adt
} // namespace corvane

#endif
