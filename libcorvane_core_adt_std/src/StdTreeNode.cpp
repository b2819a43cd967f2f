// StdTreeNode: nodes of the core tree; each keeps its children in a core
// sequence that owns them.
#include <corvane.core.adt.std/StdTreeNode.h>

#include <cstddef>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdPIterator.h>
#include <corvane.core.adt/IObject.h>
#include <corvane.core/CRuntime.h>

#include "SnapshotWalk.h"

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

// Builds, links and releases the nodes of an ordered tree. Each parent link is stored twice, as
// the child's parent pointer and as an entry in the parent's children sequence, and the helpers
// below keep the two in step when nodes are added, detached or swapped. A child's rank is not
// stored but found by scanning its parent. Releasing a node releases everything beneath it, yet
// does not unlink it from its parent, so a node still held by one must be detached first.
static_assert(offsetof(StdTreeNode, super) == 0, "a tree node must start with its position record");

namespace {

StdTreeNode* childAt(const StdTreeNode* node, ::std::int64_t rank) {
    return static_cast<StdTreeNode*>(node->children->get(node->children, rank));
}

// The rank of `node` among its parent's children; -1 for a root or when the
// parent does not hold it.
::std::int64_t rankUnderParent(const StdTreeNode* node) {
    const StdTreeNode* parent = node->parent;
    if (!parent) {
        return -1;
    }
    const ::std::int64_t count = StdTreeNode_nrChildren(parent);
    for (::std::int64_t rank = 0; rank < count; ++rank) {
        // Matched by address, so equal elements in sibling nodes cannot be confused; the search is
        // linear in the number of siblings.
        if (childAt(parent, rank) == node) {
            return rank;
        }
    }
    return -1;
}

// Unlinks `node` from its parent's children; false when the parent does not hold it.
bool detachFromParent(StdTreeNode* node) {
    const ::std::int64_t rank = rankUnderParent(node);
    // A root also gets -1, so it returns here before its null parent is dereferenced.
    if (rank < 0) {
        return false;
    }
    // The node must outlive this removal, because StdTreeNode_extract goes on to read and release
    // it.
    node->parent->children->removeFrom(node->parent->children, rank);
    node->parent = nullptr;
    return true;
}

// Places `child` among the children of `parent` at `rank`; false, with nothing
// changed, when the children's sequence cannot grow.
bool placeChild(StdTreeNode* parent, ::std::int64_t rank, StdTreeNode* child) {
    _ISequence* children = parent->children;
    const ::std::int64_t before = children->size(children);
    children->add(children, rank, child);
    // Growth is the sign of success: with 3 children before, a successful add leaves 4, while a
    // failed one still leaves 3.
    return children->size(children) > before;
}

// Only direct children need the new parent pointer; deeper descendants keep the parents they had.
void adoptChildren(StdTreeNode* node) {
    const ::std::int64_t count = StdTreeNode_nrChildren(node);
    for (::std::int64_t rank = 0; rank < count; ++rank) {
        childAt(node, rank)->parent = node;
    }
}

} // namespace

StdTreeNode* new_StdTreeNode(StdTreeNode* parent, void* element) {
    StdTreeNode* node = static_cast<StdTreeNode*>(CRuntime_calloc(1, sizeof(StdTreeNode)));
    if (!node) {
        return nullptr;
    }
    node->super.super.free = free_StdTreeNode; // generic release of the subtree
    node->super.free = free_StdTreeNode;       // releases the subtree, elements by CRuntime_free
    node->super.getElement = StdTreeNode_getElement; // the element, borrowed
    // This sets only the upward link; the parent does not hold the node until placeChild has run.
    node->parent = parent;
    node->children = StdADTFactory_createSequence();
    if (!node->children) {
        // The element has not been stored yet, so on failure it remains with the caller.
        return static_cast<StdTreeNode*>(CRuntime_free(node));
    }
    // Makes the sequence release the nodes it still holds when it is freed, which is how
    // free_StdTreeNode reaches the descendants.
    node->children->setFreeIObjects(node->children, 1);
    node->element = element;
    return node;
}

void* free_StdTreeNode(void* self) {
    if (!self) {
        return nullptr;
    }
    StdTreeNode* node = static_cast<StdTreeNode*>(self);
    CRuntime_free(node->element);
    node->children->free(node->children);
    return CRuntime_free(node);
}

void* freeAll_StdTreeNode(StdTreeNode* self) {
    if (!self) {
        return nullptr;
    }
    IObject_free(self->element);
    // Children are taken out and released one by one, so the sequence is empty when freed;
    // otherwise it would release them through free_StdTreeNode, which bypasses the elements' own
    // free.
    while (!self->children->isEmpty(self->children)) {
        freeAll_StdTreeNode(static_cast<StdTreeNode*>(self->children->removeFirst(self->children)));
    }
    self->children->free(self->children);
    return CRuntime_free(self);
}

const void* StdTreeNode_getElement(const void* self) {
    return static_cast<const StdTreeNode*>(self)->element;
}

void* StdTreeNode_setElement(StdTreeNode* self, void* element) {
    void* previous = self->element;
    self->element = element;
    return previous;
}

void* StdTreeNode_replace(StdTreeNode* self, void* element) {
    return StdTreeNode_setElement(self, element);
}

StdTreeNode* StdTreeNode_getParent(const StdTreeNode* self) {
    return self->parent;
}

StdTreeNode* StdTreeNode_getChild(const StdTreeNode* self, ::std::int64_t index) {
    return childAt(self, index);
}

StdTreeNode* StdTreeNode_addChild(StdTreeNode* self, void* element) {
    return StdTreeNode_addChildAt(self, element, StdTreeNode_nrChildren(self));
}

StdTreeNode* StdTreeNode_addChildAt(StdTreeNode* self, void* element, ::std::int64_t index) {
    // A negative index names no place among the children: the insertion is
    // refused rather than guessed as the front.
    if (index < 0) {
        return nullptr;
    }
    const ::std::int64_t count = StdTreeNode_nrChildren(self);
    StdTreeNode* node = new_StdTreeNode(self, element);
    // An index past the end appends: with 3 children, index 7 becomes 3, while index 1 is used as
    // it stands.
    if (node && !placeChild(self, index < count ? index : count, node)) {
        StdTreeNode_setElement(node, nullptr); // the element stays the caller's
        node = static_cast<StdTreeNode*>(free_StdTreeNode(node));
    }
    return node;
}

StdTreeNode* StdTreeNode_addNode(StdTreeNode* self, StdTreeNode* node) {
    // The node must not be held by another parent, since nothing here detaches it. Its parent
    // pointer changes only after placement succeeds.
    if (!placeChild(self, StdTreeNode_nrChildren(self), node)) {
        return nullptr;
    }
    node->parent = self;
    return node;
}

void* StdTreeNode_extract(StdTreeNode* self) {
    // Null can also be the element of a removed leaf, so a caller that must tell the cases apart
    // has to test beforehand, as StdTree_remove does.
    if (!StdTreeNode_isExternal(self)) {
        return nullptr;
    }
    if (self->parent && !detachFromParent(self)) {
        return nullptr;
    }
    // The element is taken out first because free_StdTreeNode would release it along with the
    // node.
    void* element = StdTreeNode_setElement(self, nullptr);
    free_StdTreeNode(self);
    return element;
}

corvane::core::bool32 StdTreeNode_extractWithChildren(StdTreeNode* self) {
    // A root has nothing to unlink, which counts as success.
    if (!self->parent) {
        return 1;
    }
    return detachFromParent(self) ? 1 : 0;
}

// Exchanges contents, not places: both nodes keep their parent and rank, so a position held from
// before now shows the other element. Neither node may be an ancestor of the other: swapping A
// with its child B would give B the sequence that contains B itself.
void StdTreeNode_swap(StdTreeNode* first, StdTreeNode* second) {
    _ISequence* children = first->children;
    first->children = second->children;
    second->children = children;
    void* element = first->element;
    first->element = second->element;
    second->element = element;
    adoptChildren(first);
    adoptChildren(second);
}

corvane::core::bool32 StdTreeNode_isExternal(const StdTreeNode* self) {
    return StdTreeNode_nrChildren(self) == 0 ? 1 : 0;
}

corvane::core::bool32 StdTreeNode_hasParent(const StdTreeNode* self) {
    return self->parent ? 1 : 0;
}

corvane::core::bool32 StdTreeNode_hasChild(const StdTreeNode* self, ::std::int64_t index) {
    return (index >= 0 && index < StdTreeNode_nrChildren(self)) ? 1 : 0;
}

::std::int64_t StdTreeNode_nrChildren(const StdTreeNode* self) {
    return self->children->size(self->children);
}

_IPIterator* StdTreeNode_children(const StdTreeNode* self) {
    SnapshotFill<StdPIterator> snapshot(new_StdPIterator());
    const ::std::int64_t count = StdTreeNode_nrChildren(self);
    for (::std::int64_t rank = 0; rank < count && snapshot.open(); ++rank) {
        snapshot.add(&childAt(self, rank)->super);
    }
    return snapshot.result();
}

::std::int64_t StdTreeNode_nrOfChild(const StdTreeNode* self) {
    return rankUnderParent(self);
}

::std::int64_t StdTreeNode_countDescendents(const StdTreeNode* self) {
    ::std::int64_t count = 1;
    const ::std::int64_t children = StdTreeNode_nrChildren(self);
    for (::std::int64_t rank = 0; rank < children; ++rank) {
        // The count includes the node itself: a leaf gives 1, and a node with two leaves gives 1 +
        // 1 + 1 = 3.
        count += StdTreeNode_countDescendents(childAt(self, rank));
    }
    return count;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
