// StdListNode: nodes of the doubly linked list, handed out as list positions.
#include <corvane.core.adt.std/StdListNode.h>

#include <cstddef>

#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(ListNode, super) == 0, "a list node must start with its position record");

ListNode* new_StdListNode(void* element) {
    ListNode* node = static_cast<ListNode*>(CRuntime_calloc(1, sizeof(ListNode)));
    if (!node) {
        return nullptr;
    }
    node->super.super.free = free_StdListNode;       // generic release
    node->super.free = free_StdListNode;             // releases the node and a held element
    node->super.getElement = StdListNode_getElement; // the element, borrowed
    node->element = element;
    return node;
}

void* free_StdListNode(void* self) {
    if (!self) {
        return nullptr;
    }
    ListNode* node = static_cast<ListNode*>(self);
    CRuntime_free(node->element);
    return CRuntime_free(node);
}

const void* StdListNode_getElement(const void* self) {
    return static_cast<const ListNode*>(self)->element;
}

void* StdListNode_setElement(ListNode* self, void* element) {
    void* previous = self->element;
    self->element = element;
    return previous;
}

void StdListNode_setNext(ListNode* self, ListNode* next) {
    self->next = next;
}

void StdListNode_setPrev(ListNode* self, ListNode* prev) {
    self->prev = prev;
}

ListNode* StdListNode_getNext(const ListNode* self) {
    return self->next;
}

ListNode* StdListNode_getPrev(const ListNode* self) {
    return self->prev;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
