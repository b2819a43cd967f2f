// StdStack: a singly linked chain of list nodes after a sentinel.
#include <corvane.core.adt.std/StdStack.h>

#include <cstddef>

#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(StdStack, super) == 0, "the stack record must start with its interface");

namespace {

const StdStack* asStack(const void* self) {
    return static_cast<const StdStack*>(self);
}

} // namespace

StdStack* new_StdStack() {
    StdStack* stack = static_cast<StdStack*>(CRuntime_calloc(1, sizeof(StdStack)));
    if (!stack) {
        return nullptr;
    }
    stack->super.free = free_StdStack;             // releases an empty stack
    stack->super.push = StdStack_push;             // borrows the element
    stack->super.pushObject = StdStack_pushObject; // same as push
    stack->super.pop = StdStack_pop;               // hands the top back
    stack->super.top = StdStack_top;               // lends the top
    stack->super.size = StdStack_size;             // element count
    stack->super.isEmpty = StdStack_isEmpty;       // 1 when nothing is pushed
    stack->top = new_StdListNode(nullptr);
    if (!stack->top) {
        return static_cast<StdStack*>(CRuntime_free(stack));
    }
    return stack;
}

void* free_StdStack(void* self) {
    if (!self) {
        return nullptr;
    }
    StdStack* stack = static_cast<StdStack*>(self);
    // The stack does not know who owns the elements it still holds, so it
    // refuses to release them or their nodes: it stays intact and answers
    // itself, and the caller's handle remains valid for popping.
    if (stack->size > 0) {
        return stack;
    }
    free_StdListNode(stack->top);
    return CRuntime_free(stack);
}

void StdStack_push(void* self, void* element) {
    StdStack* stack = static_cast<StdStack*>(self);
    ListNode* node = new_StdListNode(element);
    if (!node) {
        return;
    }
    StdListNode_setNext(node, StdListNode_getNext(stack->top));
    StdListNode_setNext(stack->top, node);
    ++stack->size;
}

void StdStack_pushObject(void* self, void* object) {
    StdStack_push(self, object);
}

void* StdStack_pop(void* self) {
    StdStack* stack = static_cast<StdStack*>(self);
    if (stack->size <= 0) {
        return nullptr;
    }
    ListNode* node = StdListNode_getNext(stack->top);
    StdListNode_setNext(stack->top, StdListNode_getNext(node));
    --stack->size;
    void* element = StdListNode_setElement(node, nullptr);
    free_StdListNode(node);
    return element;
}

void* StdStack_top(const void* self) {
    const StdStack* stack = asStack(self);
    if (stack->size < 1) {
        return nullptr;
    }
    return StdListNode_getNext(stack->top)->element;
}

::std::int32_t StdStack_size(const void* self) {
    return asStack(self)->size;
}

corvane::core::bool32 StdStack_isEmpty(const void* self) {
    return asStack(self)->size == 0 ? 1 : 0;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
