// Tests of the core stack.
#include <corvane.core.adt.std/StdStack.h>

#include <gtest/gtest.h>

#include <corvane.core.adt.std/StdADTFactory.h>

#include "CoreTestObjects.h"

using corvane::core::adt::std::IStack;
using corvane::core::adt::std::StdADTFactory_createStack;

namespace {

class StdStackTest : public BalancedTest {};

TEST_F(StdStackTest, PopsInReverseOrderOfPushing) {
    IStack* stack = StdADTFactory_createStack();
    // Separate arrays give three distinct addresses. The stack is expected to hand back the same
    // pointers, so the checks compare addresses rather than text.
    char x[] = "x", y[] = "y", z[] = "z";
    stack->push(stack, x);
    stack->pushObject(stack, y); // same behaviour as push, through the record
    stack->push(stack, z);
    EXPECT_EQ(3, stack->size(stack));
    EXPECT_EQ(z, stack->top(stack));
    EXPECT_EQ(3, stack->size(stack)) << "top does not remove";
    EXPECT_EQ(z, stack->pop(stack));
    EXPECT_EQ(y, stack->pop(stack));
    // Pushing between pops shows that a freed place is reused in order: x lies below, so the new z
    // comes off first and x last.
    stack->push(stack, z);
    EXPECT_EQ(z, stack->pop(stack));
    EXPECT_EQ(x, stack->pop(stack));
    EXPECT_EQ(1, stack->isEmpty(stack));
    EXPECT_EQ(nullptr, stack->free(stack));
}

TEST_F(StdStackTest, EmptyStackAnswersNull) {
    IStack* stack = StdADTFactory_createStack();
    EXPECT_EQ(0, stack->size(stack));
    EXPECT_EQ(1, stack->isEmpty(stack));
    EXPECT_EQ(nullptr, stack->pop(stack));
    EXPECT_EQ(nullptr, stack->top(stack));
    EXPECT_EQ(0, stack->size(stack)) << "popping an empty stack changes nothing";
    EXPECT_EQ(nullptr, stack->free(stack));
}

TEST_F(StdStackTest, FreeOfAStackStillHoldingElementsIsRefused) {
    IStack* stack = StdADTFactory_createStack();
    int releases = 0;
    ProbeObject* probe = new_ProbeObject(&releases);
    // A refused `free` releases neither the stack nor its element, so the caller still owns both.
    // Popping the probe empties the stack, after which `free` succeeds with null, and the probe is
    // released separately. The order matters: the stack must be empty first.
    stack->pushObject(stack, probe);
    EXPECT_EQ(stack, stack->free(stack)) << "the stack answers itself and stays intact";
    EXPECT_EQ(0, releases);
    EXPECT_EQ(1, stack->size(stack));
    EXPECT_EQ(probe, stack->pop(stack));
    EXPECT_EQ(nullptr, stack->free(stack));
    free_ProbeObject(probe);
}

} // namespace
