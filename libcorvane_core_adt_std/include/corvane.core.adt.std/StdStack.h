// StdStack: the last-in, first-out stack of the core, a singly linked chain
// of list nodes.
//
// The stack never owns its elements: `pop` hands each one back, and callers
// pop every element before `free`. `pop` and `top` answer null on an empty
// stack. `new_StdStack` hands a new stack to the caller, or null (nothing
// left allocated) when an allocation fails.
#ifndef CORVANE_CORE_ADT_STD_STDSTACK_H
#define CORVANE_CORE_ADT_STD_STDSTACK_H

#include <cstdint>

#include <corvane.core.adt.std/StdListNode.h>
#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

// Contract: `push` and `pushObject` behave alike and only borrow the element;
// `pop` hands the top element back, `top` lends it; both answer null when the
// stack is empty. `free` releases an empty stack and answers null; a stack
// that still holds elements is left as it is and `free` answers the stack
// itself, so the caller's handle stays valid and nothing is lost. A push that
// cannot allocate its node changes nothing: the caller sees the failure in
// the size, which has not grown, and the element stays the caller's.
typedef struct _IStack {
    void* (*free)(void* self);
    void (*push)(void* self, void* element);
    void (*pushObject)(void* self, void* object);
    void* (*pop)(void* self);
    void* (*top)(const void* self);
    ::std::int32_t (*size)(const void* self);
    corvane::core::bool32 (*isEmpty)(const void* self);
} IStack;

typedef struct _StdStack {
    IStack super;        // filled by new_StdStack
    ListNode* top;       // owned sentinel without element; its next is the topmost node
    ::std::int32_t size; // number of nodes after the sentinel
} StdStack;

// New empty stack; the caller releases it with its `free` once it is empty.
// Null on failure.
StdStack* new_StdStack();
void* free_StdStack(void* self);
void StdStack_push(void* self, void* element);
void StdStack_pushObject(void* self, void* object);
void* StdStack_pop(void* self);
void* StdStack_top(const void* self);
::std::int32_t StdStack_size(const void* self);
corvane::core::bool32 StdStack_isEmpty(const void* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
