// Tests of the core tree: roots and children at indices, leaf and subtree
// removal, grafting and swapping between trees, with the parent links and
// sizes checked after every operation.
#include <gtest/gtest.h>

#include <string>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdTree.h>
#include <corvane.core.adt/IObject.h>
#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

#include "CoreTestObjects.h"

namespace {

using corvane::core::adt::_IPIterator;
using corvane::core::adt::_IPosition;
using corvane::core::base::free_CharString;
using corvane::core::base::new_CharString;
using namespace corvane::core::adt::std;

// Trees whose elements are runtime strings, released by the tree's `free`.
class StdTreeTest : public BalancedTest {
protected:
    // The string passes to the tree when an insertion succeeds. After a refusal it still belongs
    // to the test, which must release it with dropElement.
    static void* text(const char* t) { return new_CharString(t); }

    // Reads the element as text, so it must not be used on trees holding null or probe elements.
    static ::std::string nameOf(const _IPosition* p) {
        return static_cast<const char*>(p->getElement(p));
    }

    // The subtree under p as "name(child child ...)", walked through the
    // children snapshots; every child must name p as its parent and know its
    // index, and every node is counted.
    static ::std::string shape(const ITree* tree, const _IPosition* p, long* nodes) {
        ++*nodes;
        ::std::string out = nameOf(p);
        // A leaf is written without parentheses, so "r" and "r(b)" tell a lone root from one with
        // children.
        if (tree->isExternal(tree, p)) {
            return out;
        }
        out += "(";
        _IPIterator* children = tree->children(tree, p);
        long index = 0;
        while (children->hasNext(children)) {
            const _IPosition* child = children->next(children);
            // Three links are compared for a child: upwards to its parent, its own index, and back
            // down from parent and index to the same node. An operation that updates one and
            // forgets another is caught even if the names look right.
            EXPECT_EQ(p, tree->parent(tree, child)) << nameOf(child);
            EXPECT_EQ(index, tree->nrOfChild(tree, child)) << nameOf(child);
            EXPECT_EQ(child, tree->child(tree, p, index)) << nameOf(child);
            // The index is tested before it is increased, so the first child gets no leading
            // space. After the loop it equals the number of children visited and is compared with
            // `nrChildren`.
            out += (index++ ? " " : "") + shape(tree, child, nodes);
        }
        children->free(children);
        EXPECT_EQ(index, tree->nrChildren(tree, p));
        return out + ")";
    }

    // The whole tree's shape ("" when empty); checks its size against the walk.
    static ::std::string shapeOf(const ITree* tree) {
        // A null root is how an empty tree shows itself, and size and isEmpty must agree with it.
        const _IPosition* root = tree->root(tree);
        if (!root) {
            EXPECT_EQ(1, tree->isEmpty(tree));
            EXPECT_EQ(0, tree->size(tree));
            return "";
        }
        EXPECT_EQ(0, tree->isEmpty(tree));
        EXPECT_EQ(nullptr, tree->parent(tree, root));
        EXPECT_EQ(0, tree->hasParent(tree, root));
        // The root has no siblings to be counted among, so its child index is -1 and not 0.
        EXPECT_EQ(-1, tree->nrOfChild(tree, root));
        long nodes = 0;
        ::std::string out = shape(tree, root, &nodes);
        EXPECT_EQ(nodes, tree->size(tree)) << out;
        return out;
    }

    // r(a(c d) b) built with addChild.
    static ITree* sample(const char* root, const char* a, const char* b, const char* c,
                         const char* d) {
        // Gives five nodes in which `a` is an inner node and `b` a leaf, so one tree serves both
        // kinds of case. `c` and `d` are added after `b`, yet must appear under `a`.
        ITree* tree = StdADTFactory_createTree();
        const _IPosition* r = tree->addRoot(tree, text(root));
        const _IPosition* pa = tree->addChild(tree, r, text(a));
        tree->addChild(tree, r, text(b));
        tree->addChild(tree, pa, text(c));
        tree->addChild(tree, pa, text(d));
        return tree;
    }

    // For elements the tree has handed back or refused; those still in the tree are released by
    // its `free`.
    static void dropElement(void* element) { free_CharString(static_cast<char*>(element)); }
};

TEST_F(StdTreeTest, RootAndChildrenAtIndices) {
    ITree* tree = StdADTFactory_createTree();
    EXPECT_EQ("", shapeOf(tree));
    // One string serves for three refused insertions. That works because a refusal does not take
    // over the element, so it is released once, after the last attempt.
    void* refused = text("x");
    EXPECT_EQ(nullptr, tree->addChild(tree, nullptr, refused));
    EXPECT_EQ(nullptr, tree->insertChildAt(tree, nullptr, refused, 0));
    const _IPosition* root = tree->addRoot(tree, text("r"));
    EXPECT_EQ(root, tree->root(tree));
    EXPECT_EQ("r", shapeOf(tree));
    EXPECT_EQ(nullptr, tree->addRoot(tree, refused));
    EXPECT_EQ("r", shapeOf(tree));
    dropElement(refused);

    const _IPosition* first = tree->insertChildAt(tree, root, text("first"), 0);
    EXPECT_EQ("r(first)", shapeOf(tree));
    const _IPosition* second = tree->insertChildAt(tree, root, text("second"), 0);
    EXPECT_EQ("r(second first)", shapeOf(tree));
    // An index beyond the end appends: with two children present, index 5 puts the new child at 2,
    // which `nrOfChild` confirms below.
    const _IPosition* third = tree->insertChildAt(tree, root, text("third"), 5);
    EXPECT_EQ("r(second first third)", shapeOf(tree));
    tree->insertChildAt(tree, first, text("leaf"), 0);
    EXPECT_EQ("r(second first(leaf) third)", shapeOf(tree));

    EXPECT_EQ(2, tree->nrOfChild(tree, third));
    EXPECT_EQ(0, tree->nrOfChild(tree, second));
    EXPECT_EQ(1, tree->isRoot(tree, root));
    EXPECT_EQ(0, tree->isRoot(tree, first));
    EXPECT_EQ(1, tree->isInternal(tree, first));
    EXPECT_EQ(0, tree->isExternal(tree, first));
    EXPECT_EQ(1, tree->isExternal(tree, third));
    EXPECT_EQ(1, tree->hasParent(tree, third));
    EXPECT_EQ(1, tree->hasChild(tree, root, 2));
    EXPECT_EQ(0, tree->hasChild(tree, root, 3));
    EXPECT_EQ(0, tree->hasChild(tree, root, -1));
    EXPECT_EQ(nullptr, tree->child(tree, root, 3));
    EXPECT_EQ(nullptr, tree->child(tree, root, -1));

    // `replace` swaps the element and keeps the node, so `third` stays valid. The old string is
    // handed to the caller, who must release it.
    char* old = static_cast<char*>(tree->replace(tree, third, text("THIRD")));
    EXPECT_STREQ("third", old);
    dropElement(old);
    EXPECT_EQ("r(second first(leaf) THIRD)", shapeOf(tree));
    EXPECT_EQ(nullptr, tree->free(tree));
}

TEST_F(StdTreeTest, NegativeChildIndexIsRefusedLeavingTheTreeUnchanged) {
    // A negative index names no place among the children; the insertion is
    // refused (null answer, no node, size unchanged) rather than taken as 0.
    ITree* tree = sample("r", "a", "b", "c", "d");
    void* refused = text("neg");
    const long indices[] = {-1, -2, INT64_MIN};
    for (long i : indices) {
        EXPECT_EQ(nullptr, tree->insertChildAt(tree, tree->root(tree), refused, i)) << i;
        EXPECT_EQ("r(a(c d) b)", shapeOf(tree)) << i;
    }
    dropElement(refused);
    tree->free(tree);
}

TEST_F(StdTreeTest, LeafRemovalRefusesInnerNodesAndCanEmptyTheTree) {
    ITree* tree = sample("r", "a", "b", "c", "d");
    const _IPosition* root = tree->root(tree);
    const _IPosition* a = tree->child(tree, root, 0);
    // Both nodes have children, so removal answers null and there is no element to release.
    EXPECT_EQ(nullptr, tree->remove(tree, a));
    EXPECT_EQ(nullptr, tree->remove(tree, root));
    EXPECT_EQ("r(a(c d) b)", shapeOf(tree));

    const struct {
        // A parentRank of -1 stands for the root itself; other values pick one of its children.
        // The rows depend on their order: removing "c" makes "d" child 0 of "a", and with both
        // gone "a" is a leaf and can be removed. Then "b" moves up to index 0.
        long parentRank;
        long childRank;
        const char* removed;
        const char* after;
    } steps[] = {
        {0, 0, "c", "r(a(d) b)"}, {0, 0, "d", "r(a b)"}, {-1, 0, "a", "r(b)"}, {-1, 0, "b", "r"}};
    for (const auto& s : steps) {
        const _IPosition* parent = s.parentRank < 0 ? root : tree->child(tree, root, s.parentRank);
        char* element =
            static_cast<char*>(tree->remove(tree, tree->child(tree, parent, s.childRank)));
        EXPECT_STREQ(s.removed, element);
        dropElement(element);
        EXPECT_EQ(s.after, shapeOf(tree));
    }
    EXPECT_EQ(1, tree->size(tree));
    // The root can be removed once it is a leaf, which leaves an empty tree that accepts a new
    // root.
    char* last = static_cast<char*>(tree->remove(tree, root));
    EXPECT_STREQ("r", last);
    dropElement(last);
    EXPECT_EQ("", shapeOf(tree));
    EXPECT_NE(nullptr, tree->addRoot(tree, text("again")));
    EXPECT_EQ("again", shapeOf(tree));
    tree->free(tree);
}

TEST_F(StdTreeTest, RemoveAsTreeMovesTheWholeSubtree) {
    ITree* tree = sample("r", "a", "b", "c", "d");
    const _IPosition* a = tree->child(tree, tree->root(tree), 0);
    ITree* moved = tree->removeAsTree(tree, a);
    ASSERT_NE(nullptr, moved);
    EXPECT_EQ("r(b)", shapeOf(tree));
    EXPECT_EQ("a(c d)", shapeOf(moved));
    // The subtree is moved and not copied, so the position taken beforehand is now the root of the
    // new tree. The sizes split 5 into 2 and 3.
    EXPECT_EQ(a, moved->root(moved));
    EXPECT_EQ(5, tree->size(tree) + moved->size(moved));

    // Taking the root moves everything out, but the emptied tree object still exists. Three trees
    // are therefore freed at the end.
    ITree* whole = tree->removeAsTree(tree, tree->root(tree));
    EXPECT_EQ("", shapeOf(tree));
    EXPECT_EQ("r(b)", shapeOf(whole));
    whole->free(whole);
    moved->free(moved);
    tree->free(tree);
}

TEST_F(StdTreeTest, AddSubtreeGraftsAndReleasesTheOtherTree) {
    ITree* tree = sample("r", "a", "b", "c", "d");
    const _IPosition* b = tree->child(tree, tree->root(tree), 1);
    ITree* graft = sample("s", "t", "u", "v", "w");
    const _IPosition* graftRoot = graft->root(graft);
    // Success answers the grafted root, the same node as before, and the tree takes over the other
    // tree object. `graft` must not be used or freed after this call; its five nodes bring the
    // size to 10.
    EXPECT_EQ(graftRoot, tree->addSubtree(tree, b, graft));
    EXPECT_EQ("r(a(c d) b(s(t(v w) u)))", shapeOf(tree));
    EXPECT_EQ(10, tree->size(tree));

    // An empty tree has no root to hang below `b`, so the answer is null and the size stays 10.
    ITree* empty = StdADTFactory_createTree();
    EXPECT_EQ(nullptr, tree->addSubtree(tree, b, empty));
    EXPECT_EQ(10, tree->size(tree));

    ITree* kept = sample("k", "l", "m", "n", "o");
    // With no target position the graft is refused and the other tree keeps its nodes, so it still
    // belongs to the test and is freed below.
    EXPECT_EQ(nullptr, tree->addSubtree(tree, nullptr, kept));
    EXPECT_EQ("k(l(n o) m)", shapeOf(kept));
    // Grafting a tree into itself is refused: it would release the tree.
    EXPECT_EQ(nullptr, kept->addSubtree(kept, kept->root(kept), kept));
    EXPECT_EQ("k(l(n o) m)", shapeOf(kept));
    kept->free(kept);
    tree->free(tree);
}

TEST_F(StdTreeTest, SwapSubtreesBetweenTwoTreesRelinksTheMovedChildren) {
    ITree* left = sample("r", "a", "b", "c", "d");
    ITree* right = StdADTFactory_createTree();
    const _IPosition* x = right->addRoot(right, text("x"));
    const _IPosition* y = right->addChild(right, x, text("y"));
    right->addChild(right, y, text("z"));

    const _IPosition* root = left->root(left);
    const _IPosition* a = left->child(left, root, 0);
    // The nodes stay where they are and exchange their elements and children. Afterwards position
    // `a` is still under the left root but shows "y" and has "z" below it, while `y` in the right
    // tree shows "a" and has "c" and "d".
    left->swapSubtrees(left, a, right, y);
    EXPECT_EQ("r(y(z) b)", shapeOf(left));
    EXPECT_EQ("x(a(c d))", shapeOf(right));
    EXPECT_EQ(root, left->parent(left, a)) << "the swapped nodes keep their places";
    EXPECT_EQ(x, right->parent(right, y));
    // c and d moved into y's node, z into a's node: each names its new parent.
    EXPECT_EQ(y, right->parent(right, right->child(right, y, 0)));
    EXPECT_EQ(a, left->parent(left, left->child(left, a, 0)));
    EXPECT_EQ("z", nameOf(left->child(left, a, 0)));

    // Within one tree, between siblings.
    left->swapSubtrees(left, left->child(left, root, 0), left, left->child(left, root, 1));
    // The siblings were y(z) and b, so the children now belong to the node at index 1; shapeOf
    // also checks that "z" names that node as its parent.
    EXPECT_EQ("r(b y(z))", shapeOf(left));

    // A node and its own descendant cannot change places.
    left->swapSubtrees(left, root, left, left->child(left, root, 1));
    // The same pair with the arguments exchanged, since the ancestor may be given on either side.
    // Swapping them would make a node part of its own subtree.
    left->swapSubtrees(left, left->child(left, root, 1), left, root);
    EXPECT_EQ("r(b y(z))", shapeOf(left));
    left->free(left);
    right->free(right);
}

TEST_F(StdTreeTest, FreeAllReleasesEveryElementThroughItsOwnFree) {
    int releases = 0;
    ITree* tree = StdADTFactory_createTree();
    const _IPosition* root = tree->addRoot(tree, new_ProbeObject(&releases, 0));
    const _IPosition* child = tree->addChild(tree, root, new_ProbeObject(&releases, 1));
    tree->addChild(tree, child, new_ProbeObject(&releases, 2));
    // A null element still makes a node, so the tree counts five nodes while four probes exist.
    // `freeAll` must pass over the null and release the probes at all three levels, giving exactly
    // 4.
    tree->addChild(tree, child, nullptr);
    tree->insertChildAt(tree, root, new_ProbeObject(&releases, 3), 0);
    EXPECT_EQ(5, tree->size(tree));
    EXPECT_EQ(nullptr, tree->freeAll(tree));
    EXPECT_EQ(4, releases);
}

} // namespace
