// Entry<T>: the entry object of the dictionaries, a view of one core entry
// (its key and its value).
//
// Ownership: an Entry<T> is handed out new by the dictionary, its entry
// iterators and `copy`: the caller deletes it. Deleting it never changes the
// dictionary. The key characters and the value it answers are borrowed: valid
// while the dictionary lives and holds the entry. The view, and every copy of
// it, becomes invalid once its entry is removed or the dictionary destroyed;
// it must not be used then.
//
// Throws nothing.
#ifndef CORVANE_ADT_STD_ENTRY_H
#define CORVANE_ADT_STD_ENTRY_H

#include <corvane.adt.std/CoreElement.h>
#include <corvane.adt/IEntry.h>
#include <corvane.core.adt/IEntry.h>
#include <corvane/Object.h>

namespace corvane {
namespace adt {
namespace std {

template <class T> class Entry : public corvane::Object, public corvane::adt::IEntry<T> {
public:
    // Views the core entry; the entry stays the core dictionary's.
    explicit Entry(const ::corvane::core::adt::_IEntry* entry) : entry(entry) {}
    Entry(const Entry&) = delete;
    ~Entry() override {}

    // The characters given at insertion; borrowed: valid while the dictionary holds the entry.
    const char* getKey() const override {
        const ::corvane::core::adt::_IKey* key = entry->getKey(entry);
        return key->getChars(key);
    }
    // Borrowed: valid while the dictionary holds the entry.
    T* getValue() override { return value(); }
    const T* getValue() const override { return value(); }
    // A new view of the same entry; the caller deletes it.
    IEntry<T>* copy() override { return new Entry<T>(entry); }
    const IEntry<T>* copy() const override { return new Entry<T>(entry); }
    // The core entry viewed; borrowed: valid while the dictionary holds it.
    virtual const ::corvane::core::adt::_IEntry* getCoreEntry() const { return entry; }

private:
    T* value() const { return detail::fromCore<T>(entry->getValue(entry)); }

    const ::corvane::core::adt::_IEntry* const entry;
};

} // namespace std
} // namespace adt
} // namespace corvane

#endif
