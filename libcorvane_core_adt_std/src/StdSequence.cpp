// StdSequence: the core sequence over a circular array of slots.
//
// Ranks map to slots from `front`; one slot always stays empty so that
// `front == rear` means empty. The array doubles when full and never shrinks.
// A slot keeps its element itself and gets a node only when the element's
// position is asked for; a node records its slot and mirrors the element, so
// a position answers as it would had every element had its node from its
// insertion on. That keeps the per-element cost to one slot for the
// sequences that are only filled and read by rank.
#include <corvane.core.adt.std/StdSequence.h>

#include <cstddef>

#include <corvane.core.adt.std/StdIterator.h>
#include <corvane.core.adt.std/StdPIterator.h>
#include <corvane.core.adt/IObject.h>
#include <corvane.core/CRuntime.h>

#include "SnapshotWalk.h"

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(StdSequence, super) == 0,
              "the sequence record must start with its interface");

namespace {

StdSequence* asSequence(void* self) {
    return static_cast<StdSequence*>(self);
}

const StdSequence* asSequence(const void* self) {
    return static_cast<const StdSequence*>(self);
}

// The index arithmetic is modulo `capacity`. Every operand below lies in
// 0 .. 2 * capacity - 1 (slots, front and rear are below capacity, and ranks
// passed in are below it too), so one conditional subtraction gives the
// remainder without a division on every access.
::std::int64_t wrap(const StdSequence* seq, ::std::int64_t value) {
    return value >= seq->capacity ? value - seq->capacity : value;
}

::std::int64_t toIndex(const StdSequence* seq, ::std::int64_t rank) {
    return wrap(seq, seq->front + rank);
}

::std::int64_t toRank(const StdSequence* seq, ::std::int64_t slot) {
    return wrap(seq, seq->capacity + slot - seq->front);
}

::std::int64_t increment(const StdSequence* seq, ::std::int64_t slot) {
    return wrap(seq, slot + 1);
}

::std::int64_t decrement(const StdSequence* seq, ::std::int64_t slot) {
    return wrap(seq, slot + seq->capacity - 1);
}

::std::int64_t sizeOf(const StdSequence* seq) {
    return wrap(seq, seq->capacity - seq->front + seq->rear);
}

bool checkRank(const StdSequence* seq, ::std::int64_t rank) {
    return rank >= 0 && rank < sizeOf(seq);
}

bool checkRankAdd(const StdSequence* seq, ::std::int64_t rank) {
    return rank >= 0 && rank <= sizeOf(seq);
}

bool isFull(const StdSequence* seq) {
    return sizeOf(seq) == seq->capacity - 1;
}

const StdSequenceSlot EMPTY_SLOT = {nullptr, nullptr};

// Puts the content of slot `from` into slot `to` (its node, if any, follows)
// and empties `from`.
void moveSlot(StdSequenceSlot* slots, ::std::int64_t from, ::std::int64_t to) {
    slots[to] = slots[from];
    if (slots[to].node) {
        slots[to].node->i = to;
    }
    slots[from] = EMPTY_SLOT;
}

// Doubles the array and lays the ranks out from slot 0; nodes keep their
// identity. False, with the old array untouched, when the new one cannot be
// allocated.
bool expand(StdSequence* seq) {
    const ::std::int64_t size = sizeOf(seq);
    StdSequenceSlot* grown = static_cast<StdSequenceSlot*>(
        CRuntime_calloc(static_cast<::std::size_t>(2 * seq->capacity), sizeof(StdSequenceSlot)));
    if (!grown) {
        return false;
    }
    for (::std::int64_t rank = 0; rank < size; ++rank) {
        grown[rank] = seq->slots[toIndex(seq, rank)];
        if (grown[rank].node) {
            grown[rank].node->i = rank;
        }
    }
    CRuntime_free(seq->slots);
    seq->slots = grown;
    seq->capacity *= 2;
    seq->front = 0;
    seq->rear = size;
    return true;
}

// Whether a slot is free for one more element, growing the array if needed.
bool makeRoom(StdSequence* seq) {
    return !isFull(seq) || expand(seq);
}

// Stores a new element in the (empty) slot; no node yet.
void place(StdSequence* seq, ::std::int64_t slot, void* e) {
    seq->slots[slot].e = e;
    seq->slots[slot].node = nullptr;
}

// Empties the slot, releasing its node if it has one (without the element),
// and hands its element to the caller.
void* takeOut(StdSequence* seq, ::std::int64_t slot) {
    StdSequenceSlot& taken = seq->slots[slot];
    void* element = taken.e;
    if (taken.node) {
        StdSequenceNode_replaceElement(taken.node, nullptr);
        free_StdSequenceNode(taken.node);
    }
    taken = EMPTY_SLOT;
    return element;
}

// Stores e in the slot and answers the element it held.
void* swapElement(StdSequence* seq, ::std::int64_t slot, void* e) {
    StdSequenceSlot& target = seq->slots[slot];
    void* previous = target.e;
    target.e = e;
    if (target.node) {
        StdSequenceNode_replaceElement(target.node, e);
    }
    return previous;
}

// The node of a live slot, made on the first request. The sequence is
// logically unchanged by it (its ranks, elements and answers stay the same),
// which is why the const operations that answer positions may call it.
StdSequenceNode* nodeOf(const StdSequence* seq, ::std::int64_t slot) {
    StdSequenceSlot& held = const_cast<StdSequence*>(seq)->slots[slot];
    if (!held.node) {
        held.node = new_StdSequenceNode(held.e, slot);
    }
    return held.node;
}

// The node of `position` when it is a live node of this sequence, else null.
// A node records its slot, so the check costs one comparison.
StdSequenceNode* ownNode(const StdSequence* seq, const _IPosition* position) {
    if (!position) {
        return nullptr;
    }
    StdSequenceNode* node = reinterpret_cast<StdSequenceNode*>(const_cast<_IPosition*>(position));
    if (node->i < 0 || node->i >= seq->capacity || seq->slots[node->i].node != node) {
        return nullptr;
    }
    return node;
}

const _IPosition* toPosition(const StdSequenceNode* node) {
    return node ? &node->super : nullptr;
}

// Stores e at rank r (0 <= r <= size), shifting the later ranks towards the
// rear; false, with nothing changed, when there is no room for it.
bool addAt(StdSequence* seq, ::std::int64_t r, void* e) {
    if (!makeRoom(seq)) {
        return false;
    }
    if (r == 0) {
        seq->front = decrement(seq, seq->front);
        place(seq, seq->front, e);
        return true;
    }
    const ::std::int64_t slot = toIndex(seq, r);
    for (::std::int64_t rank = sizeOf(seq) - 1; rank >= r; --rank) {
        moveSlot(seq->slots, toIndex(seq, rank), toIndex(seq, rank + 1));
    }
    place(seq, slot, e);
    seq->rear = increment(seq, seq->rear);
    return true;
}

// addAt with the new element's position. The node is made before the element
// is stored, so that either allocation may fail without a change to undo.
const _IPosition* insertAt(StdSequence* seq, ::std::int64_t r, void* e) {
    StdSequenceNode* node = new_StdSequenceNode(e, -1);
    if (!node) {
        return nullptr;
    }
    if (!addAt(seq, r, e)) {
        StdSequenceNode_replaceElement(node, nullptr); // e stays the caller's
        free_StdSequenceNode(node);
        return nullptr;
    }
    node->i = toIndex(seq, r);
    seq->slots[node->i].node = node;
    return &node->super;
}

// Releases every element still held as `throughOwnFree` says, and every
// node, then the array and the record.
void* release(StdSequence* seq, bool throughOwnFree) {
    if (!seq) {
        return nullptr;
    }
    const ::std::int64_t size = sizeOf(seq);
    for (::std::int64_t rank = 0; rank < size; ++rank) {
        void* element = takeOut(seq, toIndex(seq, rank));
        if (throughOwnFree) {
            IObject_free(element);
        } else {
            CRuntime_free(element);
        }
    }
    CRuntime_free(seq->slots);
    return CRuntime_free(seq);
}

} // namespace

StdSequence* new_StdSequence() {
    StdSequence* seq = static_cast<StdSequence*>(CRuntime_calloc(1, sizeof(StdSequence)));
    if (!seq) {
        return nullptr;
    }
    _ISequence& ops = seq->super;
    ops.free = free_StdSequence;       // elements by CRuntime_free or their own free
    ops.freeAll = freeAll_StdSequence; // elements through their own free
    ops.setFreeIObjects = StdSequence_setFreeIObjects; // chooses how free releases elements
    ops.addFirst = StdSequence_addFirst;               // insertFirst without the position
    ops.addLast = StdSequence_addLast;                 // insertLast without the position
    ops.removeFirst = StdSequence_removeFirst;         // hands back rank 0
    ops.removeLast = StdSequence_removeLast;           // hands back the last rank
    ops.getFirst = StdSequence_getFirst;               // lends rank 0
    ops.getLast = StdSequence_getLast;                 // lends the last rank
    ops.insertFirst = StdSequence_insertFirst;         // new rank 0
    ops.insertLast = StdSequence_insertLast;           // new last rank
    ops.insertBefore = StdSequence_insertBefore;       // new element at the rank of a position
    ops.insertAfter = StdSequence_insertAfter;         // new element after a position
    ops.replace = StdSequence_replace;                 // swaps the element of a position
    ops.remove = StdSequence_remove;                   // removes a position
    ops.first = StdSequence_first;                     // position of rank 0
    ops.last = StdSequence_last;                       // position of the last rank
    ops.prev = StdSequence_previous;                   // position one rank lower
    ops.previous = StdSequence_previous;               // the same operation under its second name
    ops.next = StdSequence_next;                       // position one rank higher
    ops.positions = StdSequence_positions;             // snapshot of the positions
    ops.elements = StdSequence_elements;               // snapshot of the elements
    ops.add = StdSequence_add;                         // insertion at a rank
    ops.set = StdSequence_set;                         // replacement at a rank
    ops.removeFrom = StdSequence_removeFrom;           // removal at a rank
    ops.get = StdSequence_get;                         // element at a rank
    ops.rankOf = StdSequence_rankOf;                   // rank of a position
    ops.atRank = StdSequence_atRank;                   // position of a rank
    ops.size = StdSequence_size;                       // element count
    ops.isEmpty = StdSequence_isEmpty;                 // 1 when front meets rear
    seq->capacity = 1;
    seq->slots = static_cast<StdSequenceSlot*>(CRuntime_calloc(1, sizeof(StdSequenceSlot)));
    if (!seq->slots) {
        return static_cast<StdSequence*>(CRuntime_free(seq));
    }
    return seq;
}

void* free_StdSequence(void* self) {
    StdSequence* seq = asSequence(self);
    return release(seq, seq && seq->freeIObjects);
}

void* freeAll_StdSequence(void* self) {
    return release(asSequence(self), true);
}

void StdSequence_setFreeIObjects(void* self, corvane::core::bool32 on) {
    asSequence(self)->freeIObjects = on ? 1 : 0;
}

void StdSequence_addFirst(void* self, void* e) {
    addAt(asSequence(self), 0, e);
}

void StdSequence_addLast(void* self, void* e) {
    StdSequence* seq = asSequence(self);
    addAt(seq, sizeOf(seq), e);
}

void* StdSequence_removeFirst(void* self) {
    StdSequence* seq = asSequence(self);
    if (seq->front == seq->rear) {
        return nullptr;
    }
    void* element = takeOut(seq, seq->front);
    seq->front = increment(seq, seq->front);
    return element;
}

void* StdSequence_removeLast(void* self) {
    StdSequence* seq = asSequence(self);
    const ::std::int64_t size = sizeOf(seq);
    if (size <= 0) {
        return nullptr;
    }
    const ::std::int64_t slot = toIndex(seq, size - 1);
    void* element = takeOut(seq, slot);
    seq->rear = slot;
    return element;
}

void* StdSequence_getFirst(const void* self) {
    return StdSequence_get(self, 0);
}

void* StdSequence_getLast(const void* self) {
    return StdSequence_get(self, sizeOf(asSequence(self)) - 1);
}

const _IPosition* StdSequence_insertFirst(void* self, void* e) {
    return insertAt(asSequence(self), 0, e);
}

const _IPosition* StdSequence_insertLast(void* self, void* e) {
    StdSequence* seq = asSequence(self);
    return insertAt(seq, sizeOf(seq), e);
}

const _IPosition* StdSequence_insertBefore(void* self, const _IPosition* p, void* e) {
    const ::std::int64_t rank = StdSequence_rankOf(self, p);
    return rank < 0 ? nullptr : insertAt(asSequence(self), rank, e);
}

const _IPosition* StdSequence_insertAfter(void* self, const _IPosition* p, void* e) {
    const ::std::int64_t rank = StdSequence_rankOf(self, p);
    return rank < 0 ? nullptr : insertAt(asSequence(self), rank + 1, e);
}

void* StdSequence_replace(void* self, const _IPosition* p, void* e) {
    const ::std::int64_t rank = StdSequence_rankOf(self, p);
    return rank < 0 ? nullptr : StdSequence_set(self, rank, e);
}

void* StdSequence_remove(void* self, const _IPosition* p) {
    const ::std::int64_t rank = StdSequence_rankOf(self, p);
    return rank < 0 ? nullptr : StdSequence_removeFrom(self, rank);
}

const _IPosition* StdSequence_first(const void* self) {
    return StdSequence_atRank(self, 0);
}

const _IPosition* StdSequence_last(const void* self) {
    return StdSequence_atRank(self, sizeOf(asSequence(self)) - 1);
}

const _IPosition* StdSequence_previous(const void* self, const _IPosition* p) {
    const ::std::int64_t rank = StdSequence_rankOf(self, p);
    return rank < 0 ? nullptr : StdSequence_atRank(self, rank - 1);
}

const _IPosition* StdSequence_next(const void* self, const _IPosition* p) {
    if (!p) {
        return StdSequence_first(self);
    }
    const ::std::int64_t rank = StdSequence_rankOf(self, p);
    return rank < 0 ? nullptr : StdSequence_atRank(self, rank + 1);
}

_IPIterator* StdSequence_positions(const void* self) {
    const StdSequence* seq = asSequence(self);
    SnapshotFill<StdPIterator> snapshot(new_StdPIterator());
    const ::std::int64_t size = sizeOf(seq);
    for (::std::int64_t rank = 0; rank < size && snapshot.open(); ++rank) {
        const _IPosition* position = StdSequence_atRank(seq, rank);
        if (position) {
            snapshot.add(position);
        } else {
            snapshot.abandon();
        }
    }
    return snapshot.result();
}

_IIterator* StdSequence_elements(const void* self) {
    const StdSequence* seq = asSequence(self);
    SnapshotFill<StdIterator> snapshot(new_StdIterator());
    const ::std::int64_t size = sizeOf(seq);
    for (::std::int64_t rank = 0; rank < size && snapshot.open(); ++rank) {
        snapshot.add(seq->slots[toIndex(seq, rank)].e);
    }
    return snapshot.result();
}

void StdSequence_add(void* self, ::std::int64_t r, void* e) {
    StdSequence* seq = asSequence(self);
    if (checkRankAdd(seq, r)) {
        addAt(seq, r, e);
    }
}

void* StdSequence_set(void* self, ::std::int64_t r, void* e) {
    StdSequence* seq = asSequence(self);
    if (!checkRank(seq, r)) {
        return nullptr;
    }
    return swapElement(seq, toIndex(seq, r), e);
}

void* StdSequence_removeFrom(void* self, ::std::int64_t r) {
    StdSequence* seq = asSequence(self);
    if (!checkRank(seq, r)) {
        return nullptr;
    }
    if (r == 0) {
        return StdSequence_removeFirst(seq);
    }
    const ::std::int64_t size = sizeOf(seq);
    void* element = takeOut(seq, toIndex(seq, r));
    for (::std::int64_t rank = r; rank < size - 1; ++rank) {
        moveSlot(seq->slots, toIndex(seq, rank + 1), toIndex(seq, rank));
    }
    seq->rear = decrement(seq, seq->rear);
    return element;
}

void* StdSequence_get(const void* self, ::std::int64_t r) {
    const StdSequence* seq = asSequence(self);
    return checkRank(seq, r) ? seq->slots[toIndex(seq, r)].e : nullptr;
}

::std::int64_t StdSequence_rankOf(const void* self, const _IPosition* p) {
    const StdSequence* seq = asSequence(self);
    const StdSequenceNode* node = ownNode(seq, p);
    return node ? toRank(seq, node->i) : -1;
}

const _IPosition* StdSequence_atRank(const void* self, ::std::int64_t r) {
    const StdSequence* seq = asSequence(self);
    return checkRank(seq, r) ? toPosition(nodeOf(seq, toIndex(seq, r))) : nullptr;
}

::std::int64_t StdSequence_size(const void* self) {
    return sizeOf(asSequence(self));
}

corvane::core::bool32 StdSequence_isEmpty(const void* self) {
    const StdSequence* seq = asSequence(self);
    return seq->front == seq->rear ? 1 : 0;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
