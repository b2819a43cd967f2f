// StdList: the position list, a LinkedList whose nodes are the positions.
#include <corvane.core.adt.std/StdList.h>

#include <cstddef>

#include <corvane.core.adt.std/StdPIterator.h>
#include <corvane.core/CRuntime.h>

#include "SnapshotWalk.h"

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(StdList, super) == 0, "the list record must start with its interface");

namespace {

LinkedList* linkedListOf(const void* self) {
    return static_cast<const StdList*>(self)->list;
}

// A position of this list is one of its nodes, which the list may relink.
ListNode* toNode(const _IPosition* position) {
    return reinterpret_cast<ListNode*>(const_cast<_IPosition*>(position));
}

const _IPosition* toPosition(const ListNode* node) {
    return node ? &node->super : nullptr;
}

} // namespace

StdList* new_StdList() {
    StdList* list = static_cast<StdList*>(CRuntime_calloc(1, sizeof(StdList)));
    if (!list) {
        return nullptr;
    }
    _IList& ops = list->super;
    ops.free = free_StdList;                 // empties without touching elements, then releases
    ops.insertFirst = StdList_insertFirst;   // new node after the head
    ops.insertLast = StdList_insertLast;     // new node before the tail
    ops.replace = StdList_replace;           // swaps the element of a node
    ops.insertBefore = StdList_insertBefore; // new node before a position
    ops.insertAfter = StdList_insertAfter;   // new node after a position
    ops.remove = StdList_remove;             // unlinks a node, hands back its element
    ops.first = StdList_getFirst;            // null when empty
    ops.last = StdList_getLast;              // null when empty
    ops.prev = StdList_getPrev;              // null at the front
    ops.previous = StdList_getPrev;          // the same operation under its second name
    ops.next = StdList_getNext;              // null at the rear
    ops.size = StdList_getSize;              // node count
    ops.isEmpty = StdList_isEmpty;           // 1 when no node is linked
    ops.positions = StdList_positions;       // snapshot of the nodes
    list->list = new_StdLinkedList();
    if (!list->list) {
        return static_cast<StdList*>(CRuntime_free(list));
    }
    return list;
}

void* free_StdList(void* self) {
    if (!self) {
        return nullptr;
    }
    StdList* list = static_cast<StdList*>(self);
    while (const _IPosition* position = StdList_getFirst(list)) {
        StdList_remove(list, position);
    }
    free_StdLinkedList(list->list);
    return CRuntime_free(list);
}

const _IPosition* StdList_insertFirst(void* self, void* element) {
    return toPosition(StdLinkedList_addFirst(linkedListOf(self), new_StdListNode(element)));
}

const _IPosition* StdList_insertLast(void* self, void* element) {
    return toPosition(StdLinkedList_addLast(linkedListOf(self), new_StdListNode(element)));
}

void* StdList_replace(void*, const _IPosition* p, void* element) {
    return StdListNode_setElement(toNode(p), element);
}

const _IPosition* StdList_insertBefore(void* self, const _IPosition* p, void* element) {
    return toPosition(
        StdLinkedList_addBefore(linkedListOf(self), toNode(p), new_StdListNode(element)));
}

const _IPosition* StdList_insertAfter(void* self, const _IPosition* p, void* element) {
    return toPosition(
        StdLinkedList_addAfter(linkedListOf(self), toNode(p), new_StdListNode(element)));
}

void* StdList_remove(void* self, const _IPosition* p) {
    ListNode* node = StdLinkedList_remove(linkedListOf(self), toNode(p));
    if (!node) {
        return nullptr;
    }
    void* element = StdListNode_setElement(node, nullptr);
    free_StdListNode(node);
    return element;
}

const _IPosition* StdList_getFirst(const void* self) {
    return toPosition(StdLinkedList_getFirst(linkedListOf(self)));
}

const _IPosition* StdList_getLast(const void* self) {
    return toPosition(StdLinkedList_getLast(linkedListOf(self)));
}

const _IPosition* StdList_getPrev(const void* self, const _IPosition* p) {
    return toPosition(StdLinkedList_getBefore(linkedListOf(self), toNode(p)));
}

const _IPosition* StdList_getNext(const void* self, const _IPosition* p) {
    return toPosition(StdLinkedList_getAfter(linkedListOf(self), toNode(p)));
}

::std::int32_t StdList_getSize(const void* self) {
    return StdLinkedList_getSize(linkedListOf(self));
}

corvane::core::bool32 StdList_isEmpty(const void* self) {
    return StdLinkedList_isEmpty(linkedListOf(self));
}

_IPIterator* StdList_positions(const void* self) {
    SnapshotFill<StdPIterator> snapshot(new_StdPIterator());
    const LinkedList* list = linkedListOf(self);
    for (const ListNode* node = StdLinkedList_getFirst(list); node && snapshot.open();
         node = StdLinkedList_getAfter(list, node)) {
        snapshot.add(&node->super);
    }
    return snapshot.result();
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
