// StdListNode: a node of the doubly linked list, and the position that the
// position list hands to its callers.
//
// A node holds one element pointer and its two neighbours. `free_StdListNode`
// releases the element still held with CRuntime_free, so a container that
// keeps elements it does not own takes the element out (setElement with null)
// before it releases the node. Getters lend. A node that cannot be allocated
// is answered as null.
#ifndef CORVANE_CORE_ADT_STD_STDLISTNODE_H
#define CORVANE_CORE_ADT_STD_STDLISTNODE_H

#include <corvane.core.adt/IPosition.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _ListNode {
    _IPosition super; // free_StdListNode twice, StdListNode_getElement
    _ListNode* prev;  // neighbour towards the head; null when unlinked
    _ListNode* next;  // neighbour towards the tail; null when unlinked
    void* element;    // the element, may be null
} ListNode;

// New unlinked node holding `element`; the caller releases it with
// free_StdListNode. Null when the allocation fails.
ListNode* new_StdListNode(void* element);

// Releases a non-null element with CRuntime_free, then the node; null is
// ignored. Answers null.
void* free_StdListNode(void* self);

// The element, borrowed.
const void* StdListNode_getElement(const void* self);

// Stores `element` and hands the previous one back to the caller.
void* StdListNode_setElement(ListNode* self, void* element);

void StdListNode_setNext(ListNode* self, ListNode* next);
void StdListNode_setPrev(ListNode* self, ListNode* prev);
ListNode* StdListNode_getNext(const ListNode* self);
ListNode* StdListNode_getPrev(const ListNode* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
