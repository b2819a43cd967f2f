// StdList: the position list of the core, a doubly linked list addressed by
// positions. Snapshot iterators, dictionaries and the map keep their items in
// one.
//
// Contract of the `_IList` record (every operation takes the list first):
// - A position is a node of this list: it is borrowed, stays valid until its
//   element is removed, and must never be released by the caller. Passing a
//   position of another list, or one already removed, is undefined.
// - The list never releases elements: `remove` and `replace` hand the element
//   back to the caller, and `free` unlinks every node and leaves the elements
//   untouched.
// - `first`, `last`, `prev`, `previous` and `next` answer null past the ends.
// - `positions` answers a new snapshot iterator over the nodes; the caller
//   releases it with its `free`.
// - Out of memory: `new_StdList` answers null and leaves nothing allocated;
//   an insert member or `positions` that cannot allocate answers null and
//   changes nothing (the element stays the caller's).
#ifndef CORVANE_CORE_ADT_STD_STDLIST_H
#define CORVANE_CORE_ADT_STD_STDLIST_H

#include <cstdint>

#include <corvane.core.adt.std/StdLinkedList.h>
#include <corvane.core.adt/IPIterator.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _IList {
    void* (*free)(void* self); // releases the list, not the elements; null
    const _IPosition* (*insertFirst)(void* self, void* element); // new first node
    const _IPosition* (*insertLast)(void* self, void* element);  // new last node
    void* (*replace)(void* self, const _IPosition* p,
                     void* element); // stores element, answers the old one
    const _IPosition* (*insertBefore)(void* self, const _IPosition* p,
                                      void* element); // new node before p
    const _IPosition* (*insertAfter)(void* self, const _IPosition* p,
                                     void* element);  // new node after p
    void* (*remove)(void* self, const _IPosition* p); // unlinks p, answers its element
    const _IPosition* (*first)(const void* self);     // null when empty
    const _IPosition* (*last)(const void* self);      // null when empty
    const _IPosition* (*prev)(const void* self, const _IPosition* p);     // null at the front
    const _IPosition* (*previous)(const void* self, const _IPosition* p); // same as prev
    const _IPosition* (*next)(const void* self, const _IPosition* p);     // null at the rear
    ::std::int32_t (*size)(const void* self);                             // number of elements
    corvane::core::bool32 (*isEmpty)(const void* self);                   // 1 when size is 0
    _IPIterator* (*positions)(const void* self); // new snapshot; the caller frees it
} IList;

typedef struct _StdList {
    _IList super;     // filled by new_StdList
    LinkedList* list; // the nodes, owned
} StdList;

// New empty list; the caller releases it with its `free`. Null on failure.
StdList* new_StdList();

// Unlinks and releases every node (the elements stay untouched), then the
// linked list and the record. Answers null.
void* free_StdList(void* self);

const _IPosition* StdList_insertFirst(void* self, void* element);
const _IPosition* StdList_insertLast(void* self, void* element);
void* StdList_replace(void* self, const _IPosition* p, void* element);
const _IPosition* StdList_insertBefore(void* self, const _IPosition* p, void* element);
const _IPosition* StdList_insertAfter(void* self, const _IPosition* p, void* element);
void* StdList_remove(void* self, const _IPosition* p);
const _IPosition* StdList_getFirst(const void* self);
const _IPosition* StdList_getLast(const void* self);
const _IPosition* StdList_getPrev(const void* self, const _IPosition* p);
const _IPosition* StdList_getNext(const void* self, const _IPosition* p);
::std::int32_t StdList_getSize(const void* self);
corvane::core::bool32 StdList_isEmpty(const void* self);
_IPIterator* StdList_positions(const void* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
