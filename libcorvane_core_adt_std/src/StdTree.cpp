// StdTree: the general ordered tree of the core.
#include <corvane.core.adt.std/StdTree.h>

#include <cstddef>

#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(StdTree, super) == 0, "the tree record must start with its interface");

namespace {

StdTree* asTree(void* self) {
    return static_cast<StdTree*>(self);
}

const StdTree* asTree(const void* self) {
    return static_cast<const StdTree*>(self);
}

// A position of a tree is one of its nodes, which the tree may relink.
StdTreeNode* toNode(const _IPosition* position) {
    return reinterpret_cast<StdTreeNode*>(const_cast<_IPosition*>(position));
}

const _IPosition* toPosition(const StdTreeNode* node) {
    return node ? &node->super : nullptr;
}

void recount(StdTree* tree) {
    tree->size =
        tree->root ? static_cast<::std::int32_t>(StdTreeNode_countDescendents(tree->root)) : 0;
}

bool isAncestorOf(const StdTreeNode* ancestor, const StdTreeNode* node) {
    for (const StdTreeNode* up = node->parent; up; up = up->parent) {
        if (up == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

StdTree* new_StdTree() {
    StdTree* tree = static_cast<StdTree*>(CRuntime_calloc(1, sizeof(StdTree)));
    if (!tree) {
        return nullptr;
    }
    _ITree& ops = tree->super;
    ops.free = free_StdTree;                   // whole tree, elements by CRuntime_free
    ops.freeAll = freeAll_StdTree;             // whole tree, elements through their own free
    ops.addRoot = StdTree_addRoot;             // the first node
    ops.addChild = StdTree_addChild;           // new last child
    ops.insertChildAt = StdTree_insertChildAt; // new child at an index
    ops.addSubtree = StdTree_addSubtree;       // grafts another tree
    ops.replace = StdTree_replace;             // swaps the element of a node
    ops.remove = StdTree_remove;               // removes a leaf
    ops.removeAsTree = StdTree_removeAsTree;   // detaches a subtree
    ops.swapSubtrees = StdTree_swapSubtrees;   // exchanges the contents of two nodes
    ops.root = StdTree_root;                   // null when empty
    ops.parent = StdTree_parent;               // null for the root
    ops.child = StdTree_child;                 // child at an index
    ops.children = StdTree_children;           // snapshot of the children
    ops.isRoot = StdTree_isRoot;               // the node is the root
    ops.isInternal = StdTree_isInternal;       // the node has children
    ops.isExternal = StdTree_isExternal;       // the node is a leaf
    ops.hasParent = StdTree_hasParent;         // the node is not a root
    ops.hasChild = StdTree_hasChild;           // an index names a child
    ops.isEmpty = StdTree_isEmpty;             // no root
    ops.nrChildren = StdTree_nrChildren;       // child count
    ops.nrOfChild = StdTree_nrOfChild;         // index under the parent
    ops.size = StdTree_size;                   // node count
    return tree;
}

void* free_StdTree(void* self) {
    if (!self) {
        return nullptr;
    }
    free_StdTreeNode(asTree(self)->root);
    return CRuntime_free(self);
}

void* freeAll_StdTree(void* self) {
    if (!self) {
        return nullptr;
    }
    freeAll_StdTreeNode(asTree(self)->root);
    return CRuntime_free(self);
}

const _IPosition* StdTree_addRoot(void* self, void* e) {
    StdTree* tree = asTree(self);
    if (tree->root) {
        return nullptr;
    }
    tree->root = new_StdTreeNode(nullptr, e);
    tree->size = tree->root ? 1 : 0;
    return toPosition(tree->root);
}

const _IPosition* StdTree_addChild(void* self, const _IPosition* p, void* e) {
    if (!p) {
        return nullptr;
    }
    StdTreeNode* node = StdTreeNode_addChild(toNode(p), e);
    if (node) {
        ++asTree(self)->size;
    }
    return toPosition(node);
}

const _IPosition* StdTree_insertChildAt(void* self, const _IPosition* p, void* e,
                                        ::std::int64_t i) {
    if (!p) {
        return nullptr;
    }
    // A negative index is refused by the node: no node, size unchanged.
    StdTreeNode* node = StdTreeNode_addChildAt(toNode(p), e, i);
    if (node) {
        ++asTree(self)->size;
    }
    return toPosition(node);
}

const _IPosition* StdTree_addSubtree(void* self, const _IPosition* p, _ITree* tree) {
    // Grafting a tree into itself would make its root its own descendant and
    // then release the tree: refused, nothing changes.
    if (!p || !tree || tree == &asTree(self)->super) {
        return nullptr;
    }
    StdTree* into = asTree(self);
    StdTree* graft = reinterpret_cast<StdTree*>(tree);
    StdTreeNode* root = graft->root;
    // Out of memory, the graft is refused whole: the other tree stays the caller's.
    if (root && !StdTreeNode_addNode(toNode(p), root)) {
        return nullptr;
    }
    into->size += graft->size;
    graft->root = nullptr;
    graft->size = 0;
    tree->free(tree);
    return toPosition(root);
}

void* StdTree_replace(void*, const _IPosition* p, void* e) {
    return p ? StdTreeNode_replace(toNode(p), e) : nullptr;
}

void* StdTree_remove(void* self, const _IPosition* p) {
    if (!p) {
        return nullptr;
    }
    StdTree* tree = asTree(self);
    StdTreeNode* node = toNode(p);
    // A null element is a valid answer, so removability is decided first.
    if (!StdTreeNode_isExternal(node) || (node->parent && StdTreeNode_nrOfChild(node) < 0)) {
        return nullptr;
    }
    if (node == tree->root) {
        tree->root = nullptr;
    }
    --tree->size;
    return StdTreeNode_extract(node);
}

_ITree* StdTree_removeAsTree(void* self, const _IPosition* p) {
    if (!p) {
        return nullptr;
    }
    StdTree* tree = asTree(self);
    StdTreeNode* node = toNode(p);
    // The new tree is made first, so that a failure finds the subtree still in place.
    StdTree* detached = new_StdTree();
    if (!detached) {
        return nullptr;
    }
    if (node != tree->root && !StdTreeNode_extractWithChildren(node)) {
        free_StdTree(detached);
        return nullptr;
    }
    detached->root = node;
    if (node == tree->root) {
        tree->root = nullptr;
    }
    recount(tree);
    recount(detached);
    return &detached->super;
}

void StdTree_swapSubtrees(void* self, const _IPosition* p1, _ITree* other, const _IPosition* p2) {
    if (!p1 || !other || !p2) {
        return;
    }
    StdTreeNode* first = toNode(p1);
    StdTreeNode* second = toNode(p2);
    // Swapping a node with one of its own descendants would make that node a
    // child of itself: refused, nothing changes.
    if (isAncestorOf(first, second) || isAncestorOf(second, first)) {
        return;
    }
    StdTreeNode_swap(first, second);
    recount(asTree(self));
    recount(reinterpret_cast<StdTree*>(other));
}

const _IPosition* StdTree_root(const void* self) {
    return toPosition(asTree(self)->root);
}

const _IPosition* StdTree_parent(const void*, const _IPosition* p) {
    return p ? toPosition(StdTreeNode_getParent(toNode(p))) : nullptr;
}

const _IPosition* StdTree_child(const void*, const _IPosition* p, ::std::int64_t i) {
    return p ? toPosition(StdTreeNode_getChild(toNode(p), i)) : nullptr;
}

_IPIterator* StdTree_children(const void*, const _IPosition* p) {
    return p ? StdTreeNode_children(toNode(p)) : nullptr;
}

corvane::core::bool32 StdTree_isRoot(const void* self, const _IPosition* p) {
    return (p && toNode(p) == asTree(self)->root) ? 1 : 0;
}

corvane::core::bool32 StdTree_isInternal(const void*, const _IPosition* p) {
    return (p && !StdTreeNode_isExternal(toNode(p))) ? 1 : 0;
}

corvane::core::bool32 StdTree_isExternal(const void*, const _IPosition* p) {
    return p ? StdTreeNode_isExternal(toNode(p)) : 0;
}

corvane::core::bool32 StdTree_hasParent(const void*, const _IPosition* p) {
    return p ? StdTreeNode_hasParent(toNode(p)) : 0;
}

corvane::core::bool32 StdTree_hasChild(const void*, const _IPosition* p, ::std::int64_t i) {
    return p ? StdTreeNode_hasChild(toNode(p), i) : 0;
}

corvane::core::bool32 StdTree_isEmpty(const void* self) {
    return asTree(self)->root ? 0 : 1;
}

::std::int64_t StdTree_nrChildren(const void*, const _IPosition* p) {
    return p ? StdTreeNode_nrChildren(toNode(p)) : 0;
}

::std::int64_t StdTree_nrOfChild(const void*, const _IPosition* p) {
    return p ? StdTreeNode_nrOfChild(toNode(p)) : -1;
}

::std::int64_t StdTree_size(const void* self) {
    return asTree(self)->size;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
