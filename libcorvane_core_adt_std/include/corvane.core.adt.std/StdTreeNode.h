// StdTreeNode: a node of the core tree, and the position that the tree hands
// to its callers.
//
// A node holds one element, its parent and its children in order, kept in a
// core sequence that owns the child nodes (releasing the sequence releases
// every child through the node's own `free`). `free_StdTreeNode` releases the
// whole subtree with every element through CRuntime_free;
// `freeAll_StdTreeNode` does the same with every element released through its
// own `free`. Getters lend; `StdTreeNode_children` answers a new snapshot
// iterator that the caller releases.
// Out of memory: the functions that make a node, link one or answer a
// snapshot answer null and change nothing; an element not placed stays the
// caller's.
#ifndef CORVANE_CORE_ADT_STD_STDTREENODE_H
#define CORVANE_CORE_ADT_STD_STDTREENODE_H

#include <cstdint>

#include <corvane.core.adt.std/StdSequence.h>
#include <corvane.core.adt/IPIterator.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _TreeNode {
    _IPosition super;     // free_StdTreeNode twice, StdTreeNode_getElement
    _TreeNode* parent;    // null for a root
    _ISequence* children; // the child nodes in order, owned (freeIObjects on)
    void* element;        // the element, may be null
} StdTreeNode;

// New childless node holding `element` under `parent` (not yet linked into
// the parent's children); released with free_StdTreeNode or freeAll_StdTreeNode.
// Null, with nothing left allocated, on failure.
StdTreeNode* new_StdTreeNode(StdTreeNode* parent, void* element);

// Releases the element (CRuntime_free), every descendant and the node; null
// is ignored. Answers null.
void* free_StdTreeNode(void* self);

// As free_StdTreeNode, but every element goes through its own `free`.
void* freeAll_StdTreeNode(StdTreeNode* self);

// The element, borrowed.
const void* StdTreeNode_getElement(const void* self);

// Store `element` and hand the previous one back to the caller.
void* StdTreeNode_setElement(StdTreeNode* self, void* element);
void* StdTreeNode_replace(StdTreeNode* self, void* element);

StdTreeNode* StdTreeNode_getParent(const StdTreeNode* self);

// The child at `index`; null when there is none.
StdTreeNode* StdTreeNode_getChild(const StdTreeNode* self, ::std::int64_t index);

// A new node holding `element` appended as the last child; answers it (null on failure).
StdTreeNode* StdTreeNode_addChild(StdTreeNode* self, void* element);

// A new node holding `element` inserted as the child at min(index, number of
// children); null and no change for a negative index or on failure.
StdTreeNode* StdTreeNode_addChildAt(StdTreeNode* self, void* element, ::std::int64_t index);

// Makes `node` (with its subtree) the last child; answers it. Null on failure,
// when `node` stays as it was, unlinked.
StdTreeNode* StdTreeNode_addNode(StdTreeNode* self, StdTreeNode* node);

// Unlinks a leaf from its parent, releases it and hands its element to the
// caller; null and no change for a node with children or one its parent does
// not hold.
void* StdTreeNode_extract(StdTreeNode* self);

// Unlinks `self` with its subtree from its parent; answers 1 when it was
// unlinked (or had no parent), 0 and no change when its parent does not hold it.
corvane::core::bool32 StdTreeNode_extractWithChildren(StdTreeNode* self);

// Exchanges the elements and the children of the two nodes; each node keeps
// its own place and parent, and every moved child names its new parent.
void StdTreeNode_swap(StdTreeNode* first, StdTreeNode* second);

corvane::core::bool32 StdTreeNode_isExternal(const StdTreeNode* self);
corvane::core::bool32 StdTreeNode_hasParent(const StdTreeNode* self);
corvane::core::bool32 StdTreeNode_hasChild(const StdTreeNode* self, ::std::int64_t index);
::std::int64_t StdTreeNode_nrChildren(const StdTreeNode* self);

// New snapshot iterator over the child nodes in order; the caller frees it.
_IPIterator* StdTreeNode_children(const StdTreeNode* self);

// The node's index among its parent's children; -1 for a root or when the
// parent does not hold it.
::std::int64_t StdTreeNode_nrOfChild(const StdTreeNode* self);

// 1 for the node plus every descendant.
::std::int64_t StdTreeNode_countDescendents(const StdTreeNode* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
