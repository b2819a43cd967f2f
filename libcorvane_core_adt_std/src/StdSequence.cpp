// StdSequence: the core sequence over a circular array of nodes.
//
// Ranks map to slots from `front`; one slot always stays empty so that
// `front == rear` means empty. The array doubles when full and never shrinks.
#include <corvane.core.adt.std/StdSequence.h>

#include <cstddef>

#include <corvane.core/CRuntime.h>
#include <corvane.core.adt/IObject.h>
#include <corvane.core.adt.std/StdIterator.h>
#include <corvane.core.adt.std/StdPIterator.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(StdSequence, super) == 0, "the sequence record must start with its interface");

namespace {

StdSequence* asSequence(void* self) {
    return static_cast<StdSequence*>(self);
}

const StdSequence* asSequence(const void* self) {
    return static_cast<const StdSequence*>(self);
}

::std::int64_t toIndex(const StdSequence* seq, ::std::int64_t rank) {
    return (seq->front + rank) % seq->capacity;
}

::std::int64_t toRank(const StdSequence* seq, ::std::int64_t slot) {
    return (seq->capacity + slot - seq->front) % seq->capacity;
}

::std::int64_t increment(const StdSequence* seq, ::std::int64_t slot) {
    return (slot + 1) % seq->capacity;
}

::std::int64_t decrement(const StdSequence* seq, ::std::int64_t slot) {
    return (slot + seq->capacity - 1) % seq->capacity;
}

::std::int64_t sizeOf(const StdSequence* seq) {
    return (seq->capacity - seq->front + seq->rear) % seq->capacity;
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

void moveNode(StdSequence* seq, ::std::int64_t from, ::std::int64_t to) {
    seq->nodes[to] = seq->nodes[from];
    seq->nodes[to]->i = to;
    seq->nodes[from] = nullptr;
}

// Doubles the array and lays the ranks out from slot 0; nodes keep their identity.
void expand(StdSequence* seq) {
    const ::std::int64_t size = sizeOf(seq);
    StdSequenceNode** grown = static_cast<StdSequenceNode**>(
        CRuntime_calloc(static_cast<::std::size_t>(2 * seq->capacity), sizeof(StdSequenceNode*)));
    for (::std::int64_t rank = 0; rank < size; ++rank) {
        const ::std::int64_t slot = toIndex(seq, rank);
        grown[rank] = seq->nodes[slot];
        grown[rank]->i = rank;
        seq->nodes[slot] = nullptr;
    }
    CRuntime_free(seq->nodes);
    seq->nodes = grown;
    seq->capacity *= 2;
    seq->front = 0;
    seq->rear = size;
}

void growIfFull(StdSequence* seq) {
    if (isFull(seq)) {
        expand(seq);
    }
}

// Releases the node in `slot` and hands its element to the caller.
void* takeOut(StdSequence* seq, ::std::int64_t slot) {
    StdSequenceNode* node = seq->nodes[slot];
    void* element = StdSequenceNode_replaceElement(node, nullptr);
    free_StdSequenceNode(node);
    seq->nodes[slot] = nullptr;
    return element;
}

// The node of `position` when it is a live node of this sequence, else null.
// A node records its slot, so the check costs one comparison.
StdSequenceNode* ownNode(const StdSequence* seq, const _IPosition* position) {
    if (!position) {
        return nullptr;
    }
    StdSequenceNode* node = reinterpret_cast<StdSequenceNode*>(const_cast<_IPosition*>(position));
    if (node->i < 0 || node->i >= seq->capacity || seq->nodes[node->i] != node) {
        return nullptr;
    }
    return node;
}

const _IPosition* toPosition(const StdSequenceNode* node) {
    return node ? &node->super : nullptr;
}

// Releases every node still held, each element as `throughOwnFree` says,
// then the array and the record.
void* release(StdSequence* seq, bool throughOwnFree) {
    if (!seq) {
        return nullptr;
    }
    for (::std::int64_t slot = 0; slot < seq->capacity; ++slot) {
        StdSequenceNode* node = seq->nodes[slot];
        if (!node) {
            continue;
        }
        void* element = StdSequenceNode_replaceElement(node, nullptr);
        if (throughOwnFree) {
            IObject_free(element);
        } else {
            CRuntime_free(element);
        }
        free_StdSequenceNode(node);
    }
    CRuntime_free(seq->nodes);
    return CRuntime_free(seq);
}

} // namespace

StdSequence* new_StdSequence() {
    StdSequence* seq = static_cast<StdSequence*>(CRuntime_calloc(1, sizeof(StdSequence)));
    _ISequence& ops = seq->super;
    ops.free = free_StdSequence;                       // elements by CRuntime_free or their own free
    ops.freeAll = freeAll_StdSequence;                 // elements through their own free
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
    seq->nodes = static_cast<StdSequenceNode**>(CRuntime_calloc(1, sizeof(StdSequenceNode*)));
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
    StdSequence_insertFirst(self, e);
}

void StdSequence_addLast(void* self, void* e) {
    StdSequence_insertLast(self, e);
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
    StdSequence* seq = asSequence(self);
    growIfFull(seq);
    seq->front = decrement(seq, seq->front);
    seq->nodes[seq->front] = new_StdSequenceNode(e, seq->front);
    return toPosition(seq->nodes[seq->front]);
}

const _IPosition* StdSequence_insertLast(void* self, void* e) {
    StdSequence* seq = asSequence(self);
    growIfFull(seq);
    StdSequenceNode* node = new_StdSequenceNode(e, seq->rear);
    seq->nodes[seq->rear] = node;
    seq->rear = increment(seq, seq->rear);
    return toPosition(node);
}

const _IPosition* StdSequence_insertBefore(void* self, const _IPosition* p, void* e) {
    const ::std::int64_t rank = StdSequence_rankOf(self, p);
    if (rank < 0) {
        return nullptr;
    }
    StdSequence_add(self, rank, e);
    return StdSequence_atRank(self, rank);
}

const _IPosition* StdSequence_insertAfter(void* self, const _IPosition* p, void* e) {
    const ::std::int64_t rank = StdSequence_rankOf(self, p);
    if (rank < 0) {
        return nullptr;
    }
    StdSequence_add(self, rank + 1, e);
    return StdSequence_atRank(self, rank + 1);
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
    StdPIterator* iterator = new_StdPIterator();
    const ::std::int64_t size = sizeOf(seq);
    for (::std::int64_t rank = 0; rank < size; ++rank) {
        StdPIterator_addPosition(iterator, StdSequence_atRank(seq, rank));
    }
    return &iterator->super;
}

_IIterator* StdSequence_elements(const void* self) {
    const StdSequence* seq = asSequence(self);
    StdIterator* iterator = new_StdIterator();
    const ::std::int64_t size = sizeOf(seq);
    for (::std::int64_t rank = 0; rank < size; ++rank) {
        const _IPosition* position = StdSequence_atRank(seq, rank);
        StdIterator_addElement(iterator, position->getElement(position));
    }
    return &iterator->super;
}

void StdSequence_add(void* self, ::std::int64_t r, void* e) {
    StdSequence* seq = asSequence(self);
    if (!checkRankAdd(seq, r)) {
        return;
    }
    growIfFull(seq);
    if (r == 0) {
        StdSequence_insertFirst(seq, e);
        return;
    }
    const ::std::int64_t slot = toIndex(seq, r);
    for (::std::int64_t rank = sizeOf(seq) - 1; rank >= r; --rank) {
        moveNode(seq, toIndex(seq, rank), toIndex(seq, rank + 1));
    }
    seq->nodes[slot] = new_StdSequenceNode(e, slot);
    seq->rear = increment(seq, seq->rear);
}

void* StdSequence_set(void* self, ::std::int64_t r, void* e) {
    StdSequence* seq = asSequence(self);
    if (!checkRank(seq, r)) {
        return nullptr;
    }
    return StdSequenceNode_replaceElement(seq->nodes[toIndex(seq, r)], e);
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
        moveNode(seq, toIndex(seq, rank + 1), toIndex(seq, rank));
    }
    seq->rear = decrement(seq, seq->rear);
    return element;
}

void* StdSequence_get(const void* self, ::std::int64_t r) {
    const StdSequence* seq = asSequence(self);
    return checkRank(seq, r) ? seq->nodes[toIndex(seq, r)]->e : nullptr;
}

::std::int64_t StdSequence_rankOf(const void* self, const _IPosition* p) {
    const StdSequence* seq = asSequence(self);
    const StdSequenceNode* node = ownNode(seq, p);
    return node ? toRank(seq, node->i) : -1;
}

const _IPosition* StdSequence_atRank(const void* self, ::std::int64_t r) {
    const StdSequence* seq = asSequence(self);
    return checkRank(seq, r) ? toPosition(seq->nodes[toIndex(seq, r)]) : nullptr;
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
