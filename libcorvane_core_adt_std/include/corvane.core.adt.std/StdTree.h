// StdTree: the general ordered tree of the core. Every node holds one element
// and an ordered list of children; nodes are the positions handed out.
//
// Contract of the `_ITree` record (every operation takes the tree first):
// - Positions are the tree's nodes: borrowed, never released by the caller,
//   valid until their node is removed, moved out of the tree or released.
//   A position of another tree, or one already removed, is undefined, except
//   where an operation names a second tree.
// - The tree owns its elements: `free` releases each with CRuntime_free,
//   `freeAll` through the element's own `free`. `remove` and `replace` hand
//   the element back to the caller.
// - `removeAsTree` answers a new tree that the caller releases; `addSubtree`
//   takes the other tree over and releases its record. `children` answers a
//   new snapshot iterator that the caller releases.
// - Out of memory: `new_StdTree` answers null with nothing left allocated.
//   `addRoot`, `addChild`, `insertChildAt`, `addSubtree`, `removeAsTree` and
//   `children` answer null when they cannot allocate, and change nothing: the
//   element stays the caller's, and so does the tree given to `addSubtree`
//   (so a null answer for a tree that was not empty leaves it to the caller).
// - Misuse answers null, 0 or -1 and changes nothing: a second `addRoot`, a
//   null position, a negative child index, `remove` of a node with children,
//   grafting a tree into itself, and swapping a node with its own ancestor.
#ifndef CORVANE_CORE_ADT_STD_STDTREE_H
#define CORVANE_CORE_ADT_STD_STDTREE_H

#include <cstdint>

#include <corvane.core.adt.std/StdTreeNode.h>
#include <corvane.core.adt/IPIterator.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

typedef struct _ITree {
    void* (*free)(void* self);    // releases all, elements by CRuntime_free; null
    void* (*freeAll)(void* self); // same, elements through their own free; null
    const _IPosition* (*addRoot)(void* self, void* e); // null when there is a root
    const _IPosition* (*addChild)(void* self, const _IPosition* p, void* e); // new last child of p
    const _IPosition* (*insertChildAt)(void* self, const _IPosition* p, void* e,
                                       ::std::int64_t i); // new child at min(i, children)
    const _IPosition* (*addSubtree)(void* self, const _IPosition* p,
                                    _ITree* tree);              // grafts tree's root under p
    void* (*replace)(void* self, const _IPosition* p, void* e); // answers the old element
    void* (*remove)(void* self, const _IPosition* p);           // leaf only; answers its element
    _ITree* (*removeAsTree)(void* self, const _IPosition* p);   // new tree of p's subtree
    void (*swapSubtrees)(void* self, const _IPosition* p1, _ITree* other,
                         const _IPosition* p2);  // exchanges contents of p1 and p2
    const _IPosition* (*root)(const void* self); // null when empty
    const _IPosition* (*parent)(const void* self, const _IPosition* p); // null for the root
    const _IPosition* (*child)(const void* self, const _IPosition* p,
                               ::std::int64_t i); // null when none
    _IPIterator* (*children)(const void* self,
                             const _IPosition* p); // new snapshot; the caller frees it
    corvane::core::bool32 (*isRoot)(const void* self, const _IPosition* p);     // p is the root
    corvane::core::bool32 (*isInternal)(const void* self, const _IPosition* p); // p has children
    corvane::core::bool32 (*isExternal)(const void* self, const _IPosition* p); // p has no children
    corvane::core::bool32 (*hasParent)(const void* self, const _IPosition* p);  // p is not a root
    corvane::core::bool32 (*hasChild)(const void* self, const _IPosition* p,
                                      ::std::int64_t i);                 // 0 <= i < children
    corvane::core::bool32 (*isEmpty)(const void* self);                  // no root
    ::std::int64_t (*nrChildren)(const void* self, const _IPosition* p); // number of p's children
    ::std::int64_t (*nrOfChild)(const void* self,
                                const _IPosition* p); // p's index under its parent; -1 for a root
    ::std::int64_t (*size)(const void* self);         // number of nodes
} ITree;

typedef struct _StdTree {
    _ITree super;        // filled by new_StdTree
    StdTreeNode* root;   // null for an empty tree, owned
    ::std::int32_t size; // nodes reachable from root
} StdTree;

// New empty tree; the caller releases it with its `free` or `freeAll`. Null on failure.
StdTree* new_StdTree();

void* free_StdTree(void* self);
void* freeAll_StdTree(void* self);
const _IPosition* StdTree_addRoot(void* self, void* e);
const _IPosition* StdTree_addChild(void* self, const _IPosition* p, void* e);
const _IPosition* StdTree_insertChildAt(void* self, const _IPosition* p, void* e, ::std::int64_t i);
const _IPosition* StdTree_addSubtree(void* self, const _IPosition* p, _ITree* tree);
void* StdTree_replace(void* self, const _IPosition* p, void* e);
void* StdTree_remove(void* self, const _IPosition* p);
_ITree* StdTree_removeAsTree(void* self, const _IPosition* p);
void StdTree_swapSubtrees(void* self, const _IPosition* p1, _ITree* other, const _IPosition* p2);
const _IPosition* StdTree_root(const void* self);
const _IPosition* StdTree_parent(const void* self, const _IPosition* p);
const _IPosition* StdTree_child(const void* self, const _IPosition* p, ::std::int64_t i);
_IPIterator* StdTree_children(const void* self, const _IPosition* p);
corvane::core::bool32 StdTree_isRoot(const void* self, const _IPosition* p);
corvane::core::bool32 StdTree_isInternal(const void* self, const _IPosition* p);
corvane::core::bool32 StdTree_isExternal(const void* self, const _IPosition* p);
corvane::core::bool32 StdTree_hasParent(const void* self, const _IPosition* p);
corvane::core::bool32 StdTree_hasChild(const void* self, const _IPosition* p, ::std::int64_t i);
corvane::core::bool32 StdTree_isEmpty(const void* self);
::std::int64_t StdTree_nrChildren(const void* self, const _IPosition* p);
::std::int64_t StdTree_nrOfChild(const void* self, const _IPosition* p);
::std::int64_t StdTree_size(const void* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
