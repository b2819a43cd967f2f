// SnapshotWalk: the walk shared by the snapshot iterators of this library.
//
// A snapshot iterator record has the fields `positions` (a core list of the
// items), `current` (the list node of the next item) and `primed`; these
// templates give the reset / next / hasNext behaviour of every such record,
// so the element and position iterators differ only in their item type.
// Private to the library's sources.
#ifndef CORVANE_CORE_ADT_STD_SNAPSHOTWALK_H
#define CORVANE_CORE_ADT_STD_SNAPSHOTWALK_H

#include <corvane.core.adt.std/StdList.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

template <typename Snapshot> void SnapshotWalk_reset(Snapshot* iterator) {
    iterator->current = iterator->positions->first(iterator->positions);
    iterator->primed = 1;
}

template <typename Snapshot> void SnapshotWalk_primeOnce(Snapshot* iterator) {
    if (!iterator->primed) {
        SnapshotWalk_reset(iterator);
    }
}

// The next item, borrowed; null when exhausted.
template <typename Snapshot> const void* SnapshotWalk_next(Snapshot* iterator) {
    SnapshotWalk_primeOnce(iterator);
    const _IPosition* position = iterator->current;
    if (!position) {
        return nullptr;
    }
    iterator->current = iterator->positions->next(iterator->positions, position);
    return position->getElement(position);
}

// Priming is part of the query: iterators are always created writable, so
// the const record handed to hasNext may be primed in place.
template <typename Snapshot> corvane::core::bool32 SnapshotWalk_hasNext(const Snapshot* iterator) {
    Snapshot* walker = const_cast<Snapshot*>(iterator);
    SnapshotWalk_primeOnce(walker);
    return walker->current ? 1 : 0;
}

// Appends a borrowed item; the list stores untyped pointers.
template <typename Snapshot> void SnapshotWalk_append(Snapshot* iterator, const void* item) {
    iterator->positions->insertLast(iterator->positions, const_cast<void*>(item));
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
