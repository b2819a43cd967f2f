// IEntry<T>: a view of one entry of a dictionary: its key and its value.
//
// Ownership: an entry object belongs to whoever received it (the caller
// deletes it); deleting it never changes the dictionary. The key and the
// value it answers are borrowed: valid while the dictionary lives and holds
// the entry. `copy` answers a new view of the same entry; the caller deletes
// it. A view becomes invalid, together with all its copies, once its entry
// is removed or its dictionary destroyed.
//
// Throws nothing.
#ifndef CORVANE_ADT_IENTRY_H
#define CORVANE_ADT_IENTRY_H

#include <corvane/Interface.h>

namespace corvane {
namespace adt {

template <class T> class IEntry : public corvane::Interface {
public:
    virtual ~IEntry() {}

    // The stored key's characters; borrowed: valid while the dictionary holds the entry.
    virtual const char* getKey() const = 0;
    // The value; borrowed: valid while the dictionary holds the entry.
    virtual T* getValue() = 0;
    virtual const T* getValue() const = 0;
    // A new view of the same entry; the caller deletes it.
    virtual IEntry<T>* copy() = 0;
    virtual const IEntry<T>* copy() const = 0;
};

} // namespace adt
} // namespace corvane

#endif
