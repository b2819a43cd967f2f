// StdLinkedList: the doubly linked list between two sentinel nodes.
#include <corvane.core.adt.std/StdLinkedList.h>

#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

namespace {

// Links `node` between the adjacent nodes `before` and `after`; a null node
// (one that could not be allocated) is refused.
ListNode* linkBetween(LinkedList* list, ListNode* before, ListNode* after, ListNode* node) {
    // Refused before any link is written, so the list and its size stay as they were.
    if (!node) {
        return nullptr;
    }
    StdListNode_setPrev(node, before);
    StdListNode_setNext(node, after);
    StdListNode_setNext(before, node);
    StdListNode_setPrev(after, node);
    // Counts element nodes only; the sentinels are never included.
    ++list->size;
    return node;
}

// Null in place of a sentinel, which callers never see.
ListNode* unlessSentinel(const LinkedList* list, ListNode* node) {
    return (node == list->head || node == list->tail) ? nullptr : node;
}

} // namespace

// An empty list is head linked to tail. Since every element node then sits between two neighbours,
// insertion and removal need no special case for an empty list or for either end.
LinkedList* new_StdLinkedList() {
    LinkedList* list = static_cast<LinkedList*>(CRuntime_calloc(1, sizeof(LinkedList)));
    if (!list) {
        return nullptr;
    }
    list->head = new_StdListNode(nullptr);
    list->tail = new_StdListNode(nullptr);
    if (!list->head || !list->tail) {
        free_StdListNode(list->head);
        free_StdListNode(list->tail);
        return static_cast<LinkedList*>(CRuntime_free(list));
    }
    StdListNode_setNext(list->head, list->tail);
    StdListNode_setPrev(list->tail, list->head);
    return list;
}

LinkedList* free_StdLinkedList(LinkedList* self) {
    if (!self) {
        return nullptr;
    }
    // getFirst answers null once only the sentinels are left, which ends the loop; each node is
    // unlinked before it is freed, so no neighbour keeps a pointer to it.
    while (ListNode* node = StdLinkedList_getFirst(self)) {
        free_StdListNode(StdLinkedList_remove(self, node));
    }
    free_StdListNode(self->head);
    free_StdListNode(self->tail);
    return static_cast<LinkedList*>(CRuntime_free(self));
}

ListNode* StdLinkedList_addFirst(LinkedList* self, ListNode* node) {
    // In an empty list the node after head is tail, so the new node lands between the sentinels.
    return linkBetween(self, self->head, StdListNode_getNext(self->head), node);
}

ListNode* StdLinkedList_addLast(LinkedList* self, ListNode* node) {
    return linkBetween(self, StdListNode_getPrev(self->tail), self->tail, node);
}

// prev must be linked in this list, because its successor is read to find the other neighbour;
// node must not be linked anywhere yet.
ListNode* StdLinkedList_addAfter(LinkedList* self, ListNode* prev, ListNode* node) {
    return linkBetween(self, prev, StdListNode_getNext(prev), node);
}

ListNode* StdLinkedList_addBefore(LinkedList* self, ListNode* next, ListNode* node) {
    return linkBetween(self, StdListNode_getPrev(next), next, node);
}

// Unlinks the node and gives it back without freeing it. It must belong to this list, since only
// this list's size is reduced. With A and B held, removing A links head to B and takes the size
// from 2 to 1.
ListNode* StdLinkedList_remove(LinkedList* self, ListNode* node) {
    ListNode* before = StdListNode_getPrev(node);
    ListNode* after = StdListNode_getNext(node);
    // A sentinel or a detached node lacks a neighbour, so it is refused and the size is kept.
    if (!before || !after) {
        return nullptr;
    }
    StdListNode_setNext(before, after);
    StdListNode_setPrev(after, before);
    // Clearing both links marks the node as detached, so a second removal fails the test above.
    StdListNode_setPrev(node, nullptr);
    StdListNode_setNext(node, nullptr);
    --self->size;
    return node;
}

ListNode* StdLinkedList_getFirst(const LinkedList* self) {
    return unlessSentinel(self, StdListNode_getNext(self->head));
}

ListNode* StdLinkedList_getLast(const LinkedList* self) {
    return unlessSentinel(self, StdListNode_getPrev(self->tail));
}

// For the last element the next node is tail, so the answer is null and a forward walk ends there.
ListNode* StdLinkedList_getAfter(const LinkedList* self, const ListNode* node) {
    return unlessSentinel(self, StdListNode_getNext(node));
}

ListNode* StdLinkedList_getBefore(const LinkedList* self, const ListNode* node) {
    return unlessSentinel(self, StdListNode_getPrev(node));
}

::std::int32_t StdLinkedList_getSize(const LinkedList* self) {
    return self->size;
}

corvane::core::bool32 StdLinkedList_isEmpty(const LinkedList* self) {
    return self->size == 0 ? 1 : 0;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
