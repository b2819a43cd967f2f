// Tests of the position list, its linked list and nodes, and the snapshot
// iterators built over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdIterator.h>
#include <corvane.core.adt.std/StdLinkedList.h>
#include <corvane.core.adt.std/StdList.h>
#include <corvane.core.adt.std/StdPIterator.h>
#include <corvane.core.adt/IObject.h>
#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

#include "CoreTestObjects.h"

namespace {

using corvane::core::adt::_IIterator;
using corvane::core::adt::_IPIterator;
using corvane::core::adt::_IPosition;
using corvane::core::adt::IObject_free;
using namespace corvane::core::adt::std;

// A list of borrowed test texts, checked through its own record.
class StdListTest : public BalancedTest {
protected:
    // The base is set up before the list is created, and TearDown goes the other way round, so the
    // list is gone by the time the base finishes.
    void SetUp() override {
        BalancedTest::SetUp();
        list_ = StdADTFactory_createList();
    }
    void TearDown() override {
        // Keeps the answer of free, which the tests expect to be null, so no pointer to the
        // released list remains in the fixture.
        list_ = static_cast<IList*>(list_->free(list_));
        BalancedTest::TearDown();
    }

    // The list takes untyped mutable pointers, hence the cast. The texts are literals, so nobody
    // may write to or release them.
    void* text(const char* t) { return const_cast<char*>(t); }

    // The elements from first to last, read through the list's own walk.
    ::std::vector<::std::string> forward() const {
        ::std::vector<::std::string> out;
        // The walk ends on the null that the list answers after its last position; an empty list
        // answers null at once and gives an empty vector.
        for (const _IPosition* p = list_->first(list_); p; p = list_->next(list_, p)) {
            out.push_back(static_cast<const char*>(p->getElement(p)));
        }
        return out;
    }

    // The same elements from last to first, through `previous`.
    ::std::vector<::std::string> backward() const {
        ::std::vector<::std::string> out;
        for (const _IPosition* p = list_->last(list_); p; p = list_->previous(list_, p)) {
            // Inserting at the front undoes the reversed walk: c, b, a is collected as a, b, c.
            // The result can therefore be compared directly with forward().
            out.insert(out.begin(), static_cast<const char*>(p->getElement(p)));
        }
        return out;
    }

    IList* list_ = nullptr;
};

using Texts = ::std::vector<::std::string>;

TEST_F(StdListTest, NewListIsEmptyAndItsSnapshotYieldsNothing) {
    EXPECT_EQ(nullptr, list_->first(list_));
    EXPECT_EQ(nullptr, list_->last(list_));
    EXPECT_EQ(0, list_->size(list_));
    EXPECT_EQ(1, list_->isEmpty(list_));
    // A snapshot of an empty list is still an iterator that the caller must free. Asking it for an
    // item answers null.
    _IPIterator* positions = list_->positions(list_);
    EXPECT_EQ(0, positions->hasNext(positions));
    EXPECT_EQ(nullptr, positions->next(positions));
    positions->free(positions);
}

// The list grows as b, then a b, a b d, a b c d and a b c d e, so both ends and the middle are
// linked at least once.
TEST_F(StdListTest, InsertionsLinkInBothDirections) {
    const _IPosition* b = list_->insertLast(list_, text("b"));
    list_->insertFirst(list_, text("a"));
    const _IPosition* d = list_->insertLast(list_, text("d"));
    list_->insertBefore(list_, d, text("c"));
    list_->insertAfter(list_, d, text("e"));
    EXPECT_EQ((Texts{"a", "b", "c", "d", "e"}), forward());
    // Each node is linked both ways, and a wrong back link would go unnoticed in a forward walk
    // alone.
    EXPECT_EQ(forward(), backward());
    EXPECT_EQ(5, list_->size(list_));
    EXPECT_EQ(0, list_->isEmpty(list_));
    // The position handed out for b still names the same place after four more insertions around
    // it.
    EXPECT_EQ(b, list_->next(list_, list_->first(list_)));
    EXPECT_EQ(nullptr, list_->next(list_, list_->last(list_)));
    EXPECT_EQ(nullptr, list_->prev(list_, list_->first(list_)));
}

// With a single element the insertion point is both first and last. Afterwards the new position is
// first and the old one has become last.
TEST_F(StdListTest, InsertBeforeTheFirstMakesANewFirst) {
    const _IPosition* old = list_->insertLast(list_, text("x"));
    const _IPosition* added = list_->insertBefore(list_, old, text("w"));
    EXPECT_EQ(added, list_->first(list_));
    EXPECT_EQ(old, list_->last(list_));
}

TEST_F(StdListTest, RemoveAndReplaceHandElementsBack) {
    const _IPosition* a = list_->insertLast(list_, text("a"));
    const _IPosition* b = list_->insertLast(list_, text("b"));
    list_->insertLast(list_, text("c"));
    // Replacing changes the element but keeps the position valid, which is why the same b can be
    // removed on the next line and then yields "B".
    EXPECT_STREQ("b", static_cast<const char*>(list_->replace(list_, b, text("B"))));
    EXPECT_STREQ("B", static_cast<const char*>(list_->remove(list_, b)));
    EXPECT_EQ((Texts{"a", "c"}), forward());
    EXPECT_EQ(forward(), backward());
    EXPECT_STREQ("a", static_cast<const char*>(list_->remove(list_, a)));
    EXPECT_EQ((Texts{"c"}), forward());
    EXPECT_EQ(1, list_->size(list_));
}

// Two lists hold the same probe and text. If freeing one released its elements, the other would be
// left with dangling pointers and the counter would not stay 0.
TEST_F(StdListTest, FreeLeavesElementsHeldUntouched) {
    int releases = 0;
    ProbeObject* probe = new_ProbeObject(&releases);
    char* owned = corvane::core::base::new_CharString("kept");
    list_->insertLast(list_, probe);
    list_->insertLast(list_, owned);
    IList* other = StdADTFactory_createList();
    other->insertLast(other, probe);
    other->insertLast(other, owned);
    EXPECT_EQ(nullptr, other->free(other));
    EXPECT_EQ(0, releases);
    EXPECT_STREQ("kept", owned);
    // Empties the fixture's list before the elements are released, so that it holds no stale
    // pointers when TearDown frees it. The loop ends because each pass removes the first position.
    while (!list_->isEmpty(list_)) {
        list_->remove(list_, list_->first(list_));
    }
    IObject_free(probe);
    corvane::core::base::free_CharString(owned);
    EXPECT_EQ(1, releases);
}

// The list becomes z, a, b, y, but the iterator was filled when it held a and b and keeps to those
// two.
TEST_F(StdListTest, PositionsSnapshotIgnoresLaterChanges) {
    const _IPosition* a = list_->insertLast(list_, text("a"));
    const _IPosition* b = list_->insertLast(list_, text("b"));
    _IPIterator* positions = list_->positions(list_);
    list_->insertFirst(list_, text("z"));
    list_->insertLast(list_, text("y"));
    EXPECT_EQ(a, positions->next(positions));
    EXPECT_EQ(b, positions->next(positions));
    EXPECT_EQ(0, positions->hasNext(positions));
    // Reset goes back to the start of the same snapshot and does not read the list again, so a
    // comes first and not z.
    positions->reset(positions);
    EXPECT_EQ(a, positions->next(positions));
    positions->free(positions);
    EXPECT_EQ(4, list_->size(list_));
}

using StdLinkedListTest = BalancedTest;

// Being unlinked covers two cases: a node that was never added, and one that has already been
// removed. Both answer null and leave the size as it was.
TEST_F(StdLinkedListTest, RemoveOfAnUnlinkedNodeChangesNothing) {
    LinkedList* list = new_StdLinkedList();
    ListNode* node = StdLinkedList_addLast(list, new_StdListNode(nullptr));
    ListNode* loose = new_StdListNode(nullptr);
    EXPECT_EQ(nullptr, StdLinkedList_remove(list, loose));
    EXPECT_EQ(1, StdLinkedList_getSize(list));
    EXPECT_EQ(node, StdLinkedList_remove(list, node));
    // Removal clears both links, so a removed node no longer leads back into the list.
    EXPECT_EQ(nullptr, StdListNode_getNext(node));
    EXPECT_EQ(nullptr, StdListNode_getPrev(node));
    EXPECT_EQ(nullptr, StdLinkedList_remove(list, node));
    EXPECT_EQ(1, StdLinkedList_isEmpty(list));
    // Neither node is in the list now, so freeing the list would not reach them and they are
    // released one by one.
    free_StdListNode(node);
    free_StdListNode(loose);
    EXPECT_EQ(nullptr, free_StdLinkedList(list));
}

// Nodes are placed around the middle one to give first, middle, last. Asking beyond either end, or
// for the ends of an empty list, must answer null and not an internal node.
TEST_F(StdLinkedListTest, EndsAndNeighboursNeverAnswerASentinel) {
    LinkedList* list = new_StdLinkedList();
    EXPECT_EQ(nullptr, StdLinkedList_getFirst(list));
    EXPECT_EQ(nullptr, StdLinkedList_getLast(list));
    ListNode* middle = StdLinkedList_addFirst(list, new_StdListNode(nullptr));
    ListNode* first = StdLinkedList_addBefore(list, middle, new_StdListNode(nullptr));
    ListNode* last = StdLinkedList_addAfter(list, middle, new_StdListNode(nullptr));
    EXPECT_EQ(first, StdLinkedList_getFirst(list));
    EXPECT_EQ(last, StdLinkedList_getLast(list));
    EXPECT_EQ(middle, StdLinkedList_getAfter(list, first));
    EXPECT_EQ(middle, StdLinkedList_getBefore(list, last));
    EXPECT_EQ(nullptr, StdLinkedList_getBefore(list, first));
    EXPECT_EQ(nullptr, StdLinkedList_getAfter(list, last));
    EXPECT_EQ(3, StdLinkedList_getSize(list));
    // The three nodes are still linked, so unlike in the test above they are left to the list's
    // release.
    free_StdLinkedList(list);
}

// Here the list owns what its nodes hold: the texts are allocated but not freed by the test. This
// differs from the position list, whose release leaves the elements to the caller.
TEST_F(StdLinkedListTest, FreeReleasesTheElementsOfLinkedNodes) {
    LinkedList* list = new_StdLinkedList();
    StdLinkedList_addLast(list, new_StdListNode(corvane::core::base::new_CharString("a")));
    StdLinkedList_addLast(list, new_StdListNode(corvane::core::base::new_CharString("b")));
    EXPECT_EQ(nullptr, free_StdLinkedList(list));
    // Releasing null is allowed and answers null.
    EXPECT_EQ(nullptr, free_StdLinkedList(nullptr));
}

TEST_F(StdLinkedListTest, NodeSwapsItsElement) {
    ListNode* node = new_StdListNode(corvane::core::base::new_CharString("old"));
    // The former element comes back to the caller, who must free it. The new one belongs to the
    // node and goes with it.
    char* old = static_cast<char*>(
        StdListNode_setElement(node, corvane::core::base::new_CharString("new")));
    EXPECT_STREQ("old", old);
    EXPECT_STREQ("new", static_cast<const char*>(StdListNode_getElement(node)));
    corvane::core::base::free_CharString(old);
    EXPECT_EQ(nullptr, IObject_free(node));
}

using SnapshotIteratorTest = BalancedTest;

TEST_F(SnapshotIteratorTest, VisitsItemsInOrderAndResets) {
    const char* items[] = {"one", "two", "three"};
    StdIterator* iterator = new_StdIterator();
    for (const char* item : items) {
        StdIterator_addElement(iterator, item);
    }
    _IIterator* walk = &iterator->super;
    // The second round repeats the first after a reset, which shows that a full walk does not use
    // up the items.
    for (int round = 0; round < 2; ++round) {
        for (const char* item : items) {
            ASSERT_EQ(1, walk->hasNext(walk));
            EXPECT_EQ(item, walk->next(walk));
        }
        // At the end hasNext answers 0 and next answers null, so next may be called there without
        // a check.
        EXPECT_EQ(0, walk->hasNext(walk));
        EXPECT_EQ(nullptr, walk->next(walk));
        walk->reset(walk);
    }
    EXPECT_EQ(nullptr, walk->free(walk));
}

// The first query fixes where the walk starts. Items added before it are all visited; items added
// after it to an empty iterator are not seen until a reset.
TEST_F(SnapshotIteratorTest, PrimingFixesTheStartUntilReset) {
    IList* list = StdADTFactory_createList();
    // The elements are null because just the positions are compared here.
    const _IPosition* first = list->insertLast(list, nullptr);
    const _IPosition* second = list->insertLast(list, nullptr);

    // Filled before the first query: every item is visited.
    StdPIterator* filled = new_StdPIterator();
    StdPIterator_addPosition(filled, first);
    StdPIterator_addPosition(filled, second);
    EXPECT_EQ(first, filled->super.next(filled));
    EXPECT_EQ(second, filled->super.next(filled));
    EXPECT_EQ(nullptr, filled->super.next(filled));
    filled->super.free(filled);

    // Primed while empty: exhausted until a reset restarts the walk.
    StdPIterator* late = new_StdPIterator();
    // This query is what primes the iterator: it finds nothing, and that result still stands after
    // the next line adds a position.
    EXPECT_EQ(0, late->super.hasNext(late));
    StdPIterator_addPosition(late, first);
    EXPECT_EQ(nullptr, late->super.next(late));
    late->super.reset(late);
    EXPECT_EQ(first, late->super.next(late));
    late->super.free(late);

    EXPECT_EQ(2, list->size(list));
    list->free(list);
}

// The probe is added twice, so an iterator that released its items would count 2 or touch freed
// memory. The one release counted at the end is the test's own.
TEST_F(SnapshotIteratorTest, FreeLeavesTheItemsAlive) {
    int releases = 0;
    ProbeObject* probe = new_ProbeObject(&releases);
    StdIterator* iterator = new_StdIterator();
    StdIterator_addElement(iterator, probe);
    StdIterator_addElement(iterator, probe);
    EXPECT_EQ(nullptr, IObject_free(iterator));
    EXPECT_EQ(0, releases);
    IObject_free(probe);
    EXPECT_EQ(1, releases);
}

} // namespace
