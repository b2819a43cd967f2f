// StdSequenceNode: nodes of the core sequence, handed out as its positions.
#include <corvane.core.adt.std/StdSequenceNode.h>

#include <cstddef>

#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(StdSequenceNode, super) == 0,
              "a sequence node must start with its position record");

StdSequenceNode* new_StdSequenceNode(void* element, ::std::int64_t index) {
    StdSequenceNode* node =
        static_cast<StdSequenceNode*>(CRuntime_calloc(1, sizeof(StdSequenceNode)));
    if (!node) {
        return nullptr;
    }
    node->super.super.free = free_StdSequenceNode;       // generic release
    node->super.free = free_StdSequenceNode;             // releases the node and a held element
    node->super.getElement = StdSequenceNode_getElement; // the element, borrowed
    node->e = element;
    node->i = index;
    return node;
}

void* free_StdSequenceNode(void* self) {
    if (!self) {
        return nullptr;
    }
    StdSequenceNode* node = static_cast<StdSequenceNode*>(self);
    CRuntime_free(node->e);
    return CRuntime_free(node);
}

const void* StdSequenceNode_getElement(const void* self) {
    return static_cast<const StdSequenceNode*>(self)->e;
}

void* StdSequenceNode_replaceElement(StdSequenceNode* self, void* element) {
    void* previous = self->e;
    self->e = element;
    return previous;
}

::std::int64_t StdSequenceNode_getIndex(const StdSequenceNode* self) {
    return self->i;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
