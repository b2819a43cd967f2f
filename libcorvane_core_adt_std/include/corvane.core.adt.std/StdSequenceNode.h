// StdSequenceNode: a slot entry of the core sequence, and the position that
// the sequence hands to its callers.
//
// A node keeps its identity for as long as its element stays in the
// sequence: ranks shift and the array grows around it, and the node only
// updates the slot index it records. `free_StdSequenceNode` releases the
// element still held with CRuntime_free; the sequence takes the element out
// first wherever it hands the element back to its caller. Only the
// constructor can fail: it answers null when the node cannot be allocated.
#ifndef CORVANE_CORE_ADT_STD_STDSEQUENCENODE_H
#define CORVANE_CORE_ADT_STD_STDSEQUENCENODE_H

#include <cstdint>

#include <corvane.core.adt/IPosition.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _Node {
    _IPosition super; // free_StdSequenceNode twice, StdSequenceNode_getElement
    void* e;          // the element, may be null
    ::std::int64_t i; // slot of this node in the owning sequence's array
} StdSequenceNode;

// New node holding `element` in slot `index`; released with
// free_StdSequenceNode. Null on failure.
StdSequenceNode* new_StdSequenceNode(void* element, ::std::int64_t index);

// Releases a non-null element with CRuntime_free, then the node; null is
// ignored. Answers null.
void* free_StdSequenceNode(void* self);

// The element, borrowed.
const void* StdSequenceNode_getElement(const void* self);

// Stores `element` and hands the previous one back to the caller.
void* StdSequenceNode_replaceElement(StdSequenceNode* self, void* element);

// The slot the node occupies.
::std::int64_t StdSequenceNode_getIndex(const StdSequenceNode* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
