// StdLinkedList: the doubly linked list of ListNode objects under the
// position list.
//
// The list keeps two sentinel nodes, `head` and `tail`, that hold no element
// and are never answered: every getter answers null where it would reach a
// sentinel. The add functions link a node the caller created and answer it;
// `StdLinkedList_remove` unlinks a node and hands it back to the caller.
// `free_StdLinkedList` releases every node still linked together with its
// element (CRuntime_free); callers that do not own the elements unlink and
// release the nodes themselves first.
// Failure: `new_StdLinkedList` answers null, with nothing left allocated, when
// an allocation fails; the add functions refuse a null node (what a failed
// new_StdListNode answers) with null and link nothing.
#ifndef CORVANE_CORE_ADT_STD_STDLINKEDLIST_H
#define CORVANE_CORE_ADT_STD_STDLINKEDLIST_H

#include <cstdint>

#include <corvane.core.adt.std/StdListNode.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _LinkedList {
    ListNode* head;      // sentinel before the first node, owned
    ListNode* tail;      // sentinel after the last node, owned
    ::std::int32_t size; // nodes between the sentinels
} LinkedList;

// New empty list; the caller releases it with free_StdLinkedList. Null on failure.
LinkedList* new_StdLinkedList();

// Releases every linked node with its element, the sentinels and the record;
// null is ignored. Answers null.
LinkedList* free_StdLinkedList(LinkedList* self);

// Link `node` after the head / before the tail; answer the node (null for a null node).
ListNode* StdLinkedList_addFirst(LinkedList* self, ListNode* node);
ListNode* StdLinkedList_addLast(LinkedList* self, ListNode* node);

// Link `node` right after `prev` / right before `next`; answer the node (null for a null node).
ListNode* StdLinkedList_addAfter(LinkedList* self, ListNode* prev, ListNode* node);
ListNode* StdLinkedList_addBefore(LinkedList* self, ListNode* next, ListNode* node);

// Unlinks `node`, clears its links and hands it to the caller; answers null
// and changes nothing when the node is not linked.
ListNode* StdLinkedList_remove(LinkedList* self, ListNode* node);

// Neighbours and ends, borrowed; null instead of a sentinel.
ListNode* StdLinkedList_getFirst(const LinkedList* self);
ListNode* StdLinkedList_getLast(const LinkedList* self);
ListNode* StdLinkedList_getAfter(const LinkedList* self, const ListNode* node);
ListNode* StdLinkedList_getBefore(const LinkedList* self, const ListNode* node);

::std::int32_t StdLinkedList_getSize(const LinkedList* self);
corvane::core::bool32 StdLinkedList_isEmpty(const LinkedList* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
