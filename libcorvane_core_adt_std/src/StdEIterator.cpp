// StdEIterator: snapshot iterators over dictionary entries.
#include <corvane.core.adt.std/StdEIterator.h>

#include <cstddef>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core/CRuntime.h>

#include "SnapshotWalk.h"

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

// Keeps a private list of borrowed entry pointers and walks it in one direction with a restart. A
// producer such as the dictionary creates the iterator, appends entries, then hands it out; the
// walk itself is done by the SnapshotWalk helpers on this record. Entries inserted into the
// dictionary later do not appear. Removing an entry from the dictionary frees it, so a snapshot
// that still lists it must not be used to reach it.
static_assert(offsetof(StdEIterator, super) == 0,
              "the entry iterator record must start with its interface");

StdEIterator* new_StdEIterator() {
    StdEIterator* iterator = static_cast<StdEIterator*>(CRuntime_calloc(1, sizeof(StdEIterator)));
    if (!iterator) {
        return nullptr;
    }
    iterator->super.free = free_StdEIterator;       // releases the snapshot, not the entries
    iterator->super.reset = StdEIterator_reset;     // back to the first entry
    iterator->super.next = StdEIterator_next;       // next entry, borrowed
    iterator->super.hasNext = StdEIterator_hasNext; // 1 while an entry is left
    // The list is the second allocation; if it fails the record goes too, so an iterator that was
    // returned has a list and free_StdEIterator need not test for one.
    iterator->positions = StdADTFactory_createList();
    if (!iterator->positions) {
        return static_cast<StdEIterator*>(CRuntime_free(iterator));
    }
    return iterator;
}

void* free_StdEIterator(void* self) {
    if (!self) {
        return nullptr;
    }
    StdEIterator* iterator = static_cast<StdEIterator*>(self);
    iterator->positions->free(iterator->positions);
    return CRuntime_free(iterator);
}

void StdEIterator_reset(void* self) {
    SnapshotWalk_reset(static_cast<StdEIterator*>(self));
}

const _IEntry* StdEIterator_next(void* self) {
    // The list stores untyped pointers, so this cast holds only while nothing but _IEntry pointers
    // is appended.
    return static_cast<const _IEntry*>(SnapshotWalk_next(static_cast<StdEIterator*>(self)));
}

corvane::core::bool32 StdEIterator_hasNext(const void* self) {
    return SnapshotWalk_hasNext(static_cast<const StdEIterator*>(self));
}

corvane::core::bool32 StdEIterator_addEntry(StdEIterator* self, const _IEntry* entry) {
    return SnapshotWalk_append(self, entry) ? 1 : 0;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
