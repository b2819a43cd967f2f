// SnapshotWalk: the walk shared by the snapshot iterators of this library.
//
// A snapshot iterator record has the fields `positions` (a core list of the
// items), `current` (the list node of the next item) and `primed`; these
// templates give the reset / next / hasNext behaviour of every such record,
// so the element and position iterators differ only in their item type.
// SnapshotFill builds such a snapshot for a container: all or nothing, so an
// allocation that fails halfway leaves no half-built snapshot behind.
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

// Appends a borrowed item; the list stores untyped pointers. False, and
// nothing appended, when the list could not make its node.
template <typename Snapshot> bool SnapshotWalk_append(Snapshot* iterator, const void* item) {
    return iterator->positions->insertLast(iterator->positions, const_cast<void*>(item)) != nullptr;
}

// Fills a new snapshot (null when it could not be made) item by item. The
// first item that cannot be appended, or a call of `abandon`, releases the
// snapshot; from then on `open` is false and items are ignored. `result` is
// the complete snapshot's record, handed to the caller, or null with nothing
// left allocated.
template <typename Snapshot> class SnapshotFill {
public:
    explicit SnapshotFill(Snapshot* iterator) : iterator_(iterator) {}

    bool open() const { return iterator_ != nullptr; }

    void add(const void* item) {
        if (open() && !SnapshotWalk_append(iterator_, item)) {
            abandon();
        }
    }

    void abandon() {
        if (open()) {
            iterator_ = static_cast<Snapshot*>(iterator_->super.free(iterator_));
        }
    }

    auto* result() { return open() ? &iterator_->super : nullptr; }

private:
    Snapshot* iterator_;
};

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
