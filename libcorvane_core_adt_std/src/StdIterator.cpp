// StdIterator: the snapshot iterator over elements.
#include <corvane.core.adt.std/StdIterator.h>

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

// Holds a list of borrowed element pointers and steps through it on request. StdDictionary_values
// creates one, fills it with the element of each entry in list order and returns it, after which
// next, hasNext and reset work on that stored list alone. Later changes to the dictionary's list
// therefore do not alter the sequence, but the elements must outlive their use through the
// iterator.
static_assert(offsetof(StdIterator, super) == 0,
              "the iterator record must start with its interface");

StdIterator* new_StdIterator() {
    StdIterator* iterator = static_cast<StdIterator*>(CRuntime_calloc(1, sizeof(StdIterator)));
    if (!iterator) {
        return nullptr;
    }
    iterator->super.free = free_StdIterator;       // releases the snapshot, not the elements
    iterator->super.reset = StdIterator_reset;     // back to the first element
    iterator->super.next = StdIterator_next;       // next element, borrowed
    iterator->super.hasNext = StdIterator_hasNext; // 1 while an element is left
    // Without a list the record is released and null returned, so the other functions can use
    // positions unchecked.
    iterator->positions = StdADTFactory_createList();
    if (!iterator->positions) {
        return static_cast<StdIterator*>(CRuntime_free(iterator));
    }
    return iterator;
}

void* free_StdIterator(void* self) {
    if (!self) {
        return nullptr;
    }
    StdIterator* iterator = static_cast<StdIterator*>(self);
    // The list is freed first because its pointer lives in the record.
    iterator->positions->free(iterator->positions);
    return CRuntime_free(iterator);
}

void StdIterator_reset(void* self) {
    SnapshotWalk_reset(static_cast<StdIterator*>(self));
}

const void* StdIterator_next(void* self) {
    // An entry without a box reports a null element, so use hasNext, not a null result, to detect
    // the end.
    return SnapshotWalk_next(static_cast<StdIterator*>(self));
}

corvane::core::bool32 StdIterator_hasNext(const void* self) {
    return SnapshotWalk_hasNext(static_cast<const StdIterator*>(self));
}

corvane::core::bool32 StdIterator_addElement(StdIterator* self, const void* element) {
    return SnapshotWalk_append(self, element) ? 1 : 0;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
