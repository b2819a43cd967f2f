// StdSequence: the rank- and position-addressed sequence of the core, kept
// in a circular array of slots that doubles when full.
//
// Each slot holds its element and, once a caller has asked for the
// element's position, the node that is that position. Nodes are made on
// demand (by the position-answering operations: the insert members, `first`,
// `last`, `prev`, `next`, `atRank`, `positions`) rather than one per element:
// a sequence filled with `addFirst`, `addLast` or `add` and read by rank
// costs one slot per element and no node, while every position handed out
// behaves as a node made at insertion would (same element, rank and
// lifetime).
//
// Contract of the `_ISequence` record (every operation takes the sequence
// first; r is a rank from 0):
// - Elements are untyped pointers, stored as given (null included). The
//   sequence owns the elements it still holds when it is released: `free`
//   releases each with CRuntime_free, or through the element's own `free`
//   operation after `setFreeIObjects(1)`; `freeAll` always uses the element's
//   own `free`. A holder that keeps ownership elsewhere empties the sequence
//   before releasing it.
// - Every element handed out by `removeFirst`, `removeLast`, `remove`,
//   `removeFrom`, `replace` and `set` belongs to the caller; `get`,
//   `getFirst`, `getLast` and a position's `getElement` lend.
// - A position is the node of its element: borrowed, never released by the
//   caller, valid until its element is removed while ranks shift and the
//   array grows. A position of another sequence is refused (null, -1 or no
//   change); one already removed must not be passed.
// - Misuse changes nothing and answers null (or -1 from `rankOf`): a rank out
//   of range, an empty sequence, `prev` of the first and `next` of the last.
//   A null `next` argument counts as rank -1, so `next(null)` is the first.
// - `positions` and `elements` answer new snapshot iterators that ignore
//   later changes; the caller releases them with their `free`.
// - Out of memory: `new_StdSequence` answers null with nothing left
//   allocated. `addFirst`, `addLast` and `add` that cannot grow the array
//   change nothing and do not take the element: the caller sees the failure
//   in the size, which has not grown. The members that answer a position
//   answer null when its node or the growth cannot be allocated, and change
//   nothing; `positions` and `elements` answer null and leave no half-built
//   snapshot. A growth that fails keeps the old array. Nodes made for a
//   `positions` that then failed stay with their elements, as if asked for.
#ifndef CORVANE_CORE_ADT_STD_STDSEQUENCE_H
#define CORVANE_CORE_ADT_STD_STDSEQUENCE_H

#include <cstdint>

#include <corvane.core.adt.std/StdSequenceNode.h>
#include <corvane.core.adt/IIterator.h>
#include <corvane.core.adt/IPIterator.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _ISequence {
    void* (*free)(void* self);    // releases it and the elements held; null
    void* (*freeAll)(void* self); // same, elements through their own free; null
    void (*setFreeIObjects)(void* self, corvane::core::bool32 on); // how free releases elements
    void (*addFirst)(void* self, void* e);                         // insertFirst, position dropped
    void (*addLast)(void* self, void* e);                          // insertLast, position dropped
    void* (*removeFirst)(void* self);    // element of rank 0; null when empty
    void* (*removeLast)(void* self);     // element of the last rank; null when empty
    void* (*getFirst)(const void* self); // get(0), borrowed
    void* (*getLast)(const void* self);  // get(size - 1), borrowed
    const _IPosition* (*insertFirst)(void* self, void* e); // new rank 0
    const _IPosition* (*insertLast)(void* self, void* e);  // new last rank
    const _IPosition* (*insertBefore)(void* self, const _IPosition* p,
                                      void* e); // new position before p
    const _IPosition* (*insertAfter)(void* self, const _IPosition* p,
                                     void* e);                  // new position after p
    void* (*replace)(void* self, const _IPosition* p, void* e); // answers the old element
    void* (*remove)(void* self, const _IPosition* p); // answers p's element; p is released
    const _IPosition* (*first)(const void* self);     // null when empty
    const _IPosition* (*last)(const void* self);      // null when empty
    const _IPosition* (*prev)(const void* self, const _IPosition* p);     // null for the first
    const _IPosition* (*previous)(const void* self, const _IPosition* p); // same as prev
    const _IPosition* (*next)(const void* self,
                              const _IPosition* p);     // null for the last; first for null
    _IPIterator* (*positions)(const void* self);        // new snapshot; the caller frees it
    _IIterator* (*elements)(const void* self);          // new snapshot; the caller frees it
    void (*add)(void* self, ::std::int64_t r, void* e); // e gets rank r; 0 <= r <= size
    void* (*set)(void* self, ::std::int64_t r,
                 void* e);                             // answers the old element; null if r invalid
    void* (*removeFrom)(void* self, ::std::int64_t r); // answers the element; null if r invalid
    void* (*get)(const void* self, ::std::int64_t r);  // borrowed; null if r invalid
    ::std::int64_t (*rankOf)(const void* self,
                             const _IPosition* p); // rank of p; -1 if p is not here
    const _IPosition* (*atRank)(const void* self, ::std::int64_t r); // null if r invalid
    ::std::int64_t (*size)(const void* self);                        // number of elements
    corvane::core::bool32 (*isEmpty)(const void* self);              // 1 when size is 0
} ISequence;

// One rank's place in the array.
typedef struct _StdSequenceSlot {
    void* e;               // the element (may be null); mirrored in node->e
    StdSequenceNode* node; // owned: the element's position once asked for, else null
} StdSequenceSlot;

typedef struct _StdSequence {
    _ISequence super;                   // filled by new_StdSequence
    StdSequenceSlot* slots;             // `capacity` slots, empty outside the live range, owned
    ::std::int64_t capacity;            // slots; one always stays empty
    ::std::int64_t front;               // slot of rank 0
    ::std::int64_t rear;                // slot one past the last rank
    corvane::core::bool32 freeIObjects; // 1: free releases elements through their own free
} StdSequence;

// New empty sequence (capacity 1); the caller releases it with its `free` or
// `freeAll`. Null on failure.
StdSequence* new_StdSequence();

void* free_StdSequence(void* self);
void* freeAll_StdSequence(void* self);
void StdSequence_setFreeIObjects(void* self, corvane::core::bool32 on);
void StdSequence_addFirst(void* self, void* e);
void StdSequence_addLast(void* self, void* e);
void* StdSequence_removeFirst(void* self);
void* StdSequence_removeLast(void* self);
void* StdSequence_getFirst(const void* self);
void* StdSequence_getLast(const void* self);
const _IPosition* StdSequence_insertFirst(void* self, void* e);
const _IPosition* StdSequence_insertLast(void* self, void* e);
const _IPosition* StdSequence_insertBefore(void* self, const _IPosition* p, void* e);
const _IPosition* StdSequence_insertAfter(void* self, const _IPosition* p, void* e);
void* StdSequence_replace(void* self, const _IPosition* p, void* e);
void* StdSequence_remove(void* self, const _IPosition* p);
const _IPosition* StdSequence_first(const void* self);
const _IPosition* StdSequence_last(const void* self);
const _IPosition* StdSequence_previous(const void* self, const _IPosition* p);
const _IPosition* StdSequence_next(const void* self, const _IPosition* p);
_IPIterator* StdSequence_positions(const void* self);
_IIterator* StdSequence_elements(const void* self);
void StdSequence_add(void* self, ::std::int64_t r, void* e);
void* StdSequence_set(void* self, ::std::int64_t r, void* e);
void* StdSequence_removeFrom(void* self, ::std::int64_t r);
void* StdSequence_get(const void* self, ::std::int64_t r);
::std::int64_t StdSequence_rankOf(const void* self, const _IPosition* p);
const _IPosition* StdSequence_atRank(const void* self, ::std::int64_t r);
::std::int64_t StdSequence_size(const void* self);
corvane::core::bool32 StdSequence_isEmpty(const void* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
