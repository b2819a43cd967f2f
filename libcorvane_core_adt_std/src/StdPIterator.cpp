// StdPIterator: the snapshot iterator over positions.
#include <corvane.core.adt.std/StdPIterator.h>

#include <cstddef>

#include <corvane.core/CRuntime.h>

#include "InterfaceOf.h"
#include "SnapshotWalk.h"

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

// Iterates over a list of position pointers that the iterator owns, while the positions themselves
// stay with the collection that handed them out. StdList_positions and StdSequence_positions each
// start from a new iterator and fill it in order. Walking and appending are left to the shared
// SnapshotWalk helpers.
static_assert(offsetof(StdPIterator, super) == 0,
              "the iterator record must start with its interface");

StdPIterator* new_StdPIterator() {
    StdPIterator* iterator = static_cast<StdPIterator*>(CRuntime_calloc(1, sizeof(StdPIterator)));
    if (!iterator) {
        return nullptr;
    }
    iterator->super.free = free_StdPIterator;       // releases the snapshot, not the positions
    iterator->super.reset = StdPIterator_reset;     // back to the first position
    iterator->super.next = StdPIterator_next;       // next position, borrowed
    iterator->super.hasNext = StdPIterator_hasNext; // 1 while a position is left
    iterator->positions = interfaceOf(new_StdList());
    if (!iterator->positions) {
        // Only the record exists here, so it is released directly; free_StdPIterator would call
        // through the null list.
        return static_cast<StdPIterator*>(CRuntime_free(iterator));
    }
    return iterator;
}

void* free_StdPIterator(void* self) {
    if (!self) {
        return nullptr;
    }
    StdPIterator* iterator = static_cast<StdPIterator*>(self);
    // Must precede the release of the record that holds the pointer. free_StdList detaches each
    // element before freeing its node, so the positions survive.
    iterator->positions->free(iterator->positions);
    return CRuntime_free(iterator);
}

void StdPIterator_reset(void* self) {
    SnapshotWalk_reset(static_cast<StdPIterator*>(self));
}

// A returned position is usable only until its element is removed from the source, which frees the
// node behind it.
const _IPosition* StdPIterator_next(void* self) {
    return static_cast<const _IPosition*>(SnapshotWalk_next(static_cast<StdPIterator*>(self)));
}

corvane::core::bool32 StdPIterator_hasNext(const void* self) {
    return SnapshotWalk_hasNext(static_cast<const StdPIterator*>(self));
}

corvane::core::bool32 StdPIterator_addPosition(StdPIterator* self, const _IPosition* position) {
    // Reduces the append outcome to exactly 1 or 0.
    return SnapshotWalk_append(self, position) ? 1 : 0;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
