// Sequence<T>, Position<T>, Iterator<T> and PIterator<T>: ownership of the
// elements, ranks, positions, snapshots and the exceptions they throw.
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "ContainerTest.h"
#include <corvane.adt.std/Sequence.h>
#include <corvane/IndexOutOfBoundsException.h>
#include <corvane/NoSuchElementException.h>

namespace {

using Sequence = corvane::adt::std::Sequence<Element>;
using ISequence = corvane::adt::ISequence<Element>;
using IPosition = corvane::adt::IPosition<Element>;
using IIterator = corvane::adt::IIterator<Element>;
using IPIterator = corvane::adt::IPIterator<Element>;
using corvane::exceptions::IndexOutOfBoundsException;
using corvane::exceptions::NoSuchElementException;

using SequenceTest = ContainerTest;

// The values of the elements in rank order, read by rank.
std::vector<int> valuesByRank(const ISequence& sequence) {
    std::vector<int> values;
    for (long r = 0; r < sequence.size(); ++r) {
        // get throws for a null element as it does for a bad rank, so the sequence given here must
        // hold none.
        values.push_back(sequence.get(r)->value());
    }
    return values;
}

// A sequence holding the given values, appended in order.
void fill(ISequence& sequence, const std::vector<int>& values) {
    // Elements are added behind whatever the sequence already holds, which lets tests call this
    // again to extend it. The sequence owns them from then on.
    for (int value : values) {
        sequence.addLast(new Element(value));
    }
}

// A position of a class the sequence does not know.
class ForeignPosition : public corvane::Object, public IPosition {
public:
    Element* getElement() override { return nullptr; }
    IPosition* copy() override { return new ForeignPosition(); }
    const Element* getElement() const override { return nullptr; }
    const IPosition* copy() const override { return new ForeignPosition(); }
    bool equals(const IPosition&) const override { return false; }
};

// The sequence is deleted through its interface type. The null element counts neither as live nor
// as deleted: three are alive before, and the log afterwards holds 1, 2, 3 from the first to the
// last.
TEST_F(SequenceTest, DestructionDeletesEveryElementFirstToLast) {
    ISequence* sequence = new Sequence();
    fill(*sequence, {1, 2, 3});
    sequence->addLast(nullptr);
    EXPECT_EQ(3, CountedObject::live());

    delete sequence;

    EXPECT_EQ(0, CountedObject::live());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Element::deletions());
}

TEST_F(SequenceTest, EndsAndRanksKeepInsertionOrderAcrossGrowth) {
    Sequence sequence;
    for (int i = 1; i <= 5; ++i) {
        sequence.addFirst(new Element(-i));
        sequence.addLast(new Element(i));
    }
    // The loop has left -5 to -1 on ranks 0 to 4 and 1 to 5 on ranks 5 to 9, so rank 5 is the gap
    // where 0 belongs.
    sequence.add(5, new Element(0));
    // A rank equal to the size is allowed for add and appends, here at rank 11.
    sequence.add(sequence.size(), new Element(6));
    sequence.add(0, new Element(-6));

    EXPECT_EQ((std::vector<int>{-6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6}),
              valuesByRank(sequence));
    EXPECT_EQ(-6, sequence.getFirst()->value());
    EXPECT_EQ(6, sequence.getLast()->value());
}

// Starting from 1 to 6, the calls take out 1, then 6, then 3 at rank 1 of {2, 3, 4, 5}. set swaps
// 2 for 20 and replace swaps 5 for 50, which leaves {20, 4, 50} and hands five elements to the
// caller.
TEST_F(SequenceTest, RemovedAndReplacedElementsPassToTheCaller) {
    Element* removed[5] = {};
    {
        Sequence sequence;
        fill(sequence, {1, 2, 3, 4, 5, 6});
        removed[0] = sequence.removeFirst();
        removed[1] = sequence.removeLast();
        removed[2] = sequence.removeFrom(1);
        removed[3] = sequence.set(0, new Element(20));
        IPosition* last = sequence.last();
        removed[4] = sequence.replace(*last, new Element(50));
        delete last;
        EXPECT_EQ((std::vector<int>{20, 4, 50}), valuesByRank(sequence));
    }
    // The inner block has ended and the sequence has deleted its own three elements. The five
    // alive are those it gave away, and reading them below relies on that.
    EXPECT_EQ(5, CountedObject::live()) << "the sequence deleted an element it had given away";
    std::vector<int> values;
    for (Element* element : removed) {
        values.push_back(element->value());
        delete element;
    }
    EXPECT_EQ((std::vector<int>{1, 6, 3, 2, 5}), values);
}

// The limits differ by one: add accepts ranks 0 to size, set only 0 to size - 1. Rank 3 of 3 is
// therefore an error for set, while add first fails at 4. In both cases the sequence has already
// taken charge of the element and deletes it before the exception reaches the caller.
TEST_F(SequenceTest, AddAndSetOutOfRangeDeleteTheElementAndThrowTheRank) {
    struct Case {
        bool add;
        int size;
        long rank;
    } cases[] = {
        {true, 0, -1}, {true, 0, 1},  {true, 3, 4},   {true, 3, -1},
        {false, 0, 0}, {false, 3, 3}, {false, 3, -1}, {false, 3, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.add ? "add" : "set") << " at " << c.rank << " of " << c.size);
        Sequence sequence;
        for (int i = 0; i < c.size; ++i) {
            sequence.addLast(new Element(i));
        }
        // Destructions add up over all the cases in this test, so each case compares with the
        // count just before its own call.
        int destroyedBefore = CountedObject::destroyed();
        auto thrown = thrownBy<IndexOutOfBoundsException>([&] {
            if (c.add) {
                sequence.add(c.rank, new Element(99));
            } else {
                sequence.set(c.rank, new Element(99));
            }
        });
        // The exception is dereferenced on the next line, so a missing one must end the test here.
        ASSERT_TRUE(thrown);
        EXPECT_EQ(c.rank, thrown->getIndex());
        EXPECT_EQ(destroyedBefore + 1, CountedObject::destroyed()) << "the element must be deleted";
        EXPECT_EQ(c.size, sequence.size());
    }
}

TEST_F(SequenceTest, RankReadsOutOfRangeThrowIndexOutOfBounds) {
    Sequence sequence;
    fill(sequence, {1, 2});
    // Rank 2 equals the size and is the first one past the end; the others lie below the range and
    // well above it.
    for (long rank : {-1L, 2L, 50L}) {
        SCOPED_TRACE(rank);
        EXPECT_FALSE(sequence.has(rank));
        auto get = thrownBy<IndexOutOfBoundsException>([&] { sequence.get(rank); });
        ASSERT_TRUE(get);
        EXPECT_EQ(rank, get->getIndex());
        EXPECT_TRUE(thrownBy<IndexOutOfBoundsException>([&] { sequence.removeFrom(rank); }));
        EXPECT_TRUE(thrownBy<IndexOutOfBoundsException>([&] { delete sequence.atRank(rank); }));
    }
    EXPECT_TRUE(sequence.has(0));
    EXPECT_TRUE(sequence.has(1));
    EXPECT_EQ(2, sequence.size());
}

TEST_F(SequenceTest, EmptySequenceThrowsNoSuchElementAtItsEnds) {
    Sequence sequence;
    EXPECT_TRUE(sequence.isEmpty());
    EXPECT_FALSE(sequence.has(0));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { sequence.getFirst(); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { sequence.getLast(); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { sequence.removeFirst(); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { sequence.removeLast(); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { delete sequence.first(); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { delete sequence.last(); }));
    // Reading by rank reports the bad rank, even on an empty sequence, while the calls for the
    // ends above report a missing element. Callers that catch one class will not see the other.
    EXPECT_TRUE(thrownBy<IndexOutOfBoundsException>([&] { sequence.get(0); }));
}

// A null element takes up a rank and is counted, so has answers true for it, but get and next
// throw as if nothing were there.
TEST_F(SequenceTest, NullElementIsHeldButReadAsMissing) {
    Sequence sequence;
    fill(sequence, {1});
    sequence.addLast(nullptr);
    fill(sequence, {3});

    EXPECT_TRUE(sequence.has(1));
    EXPECT_TRUE(thrownBy<IndexOutOfBoundsException>([&] { sequence.get(1); }));

    IIterator* elements = sequence.elements();
    EXPECT_EQ(1, elements->next()->value());
    EXPECT_TRUE(elements->hasNext());
    // The cursor moves past the null element although the call throws, which is why the following
    // call reaches 3. A loop that catches the exception can go on without getting stuck.
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { elements->next(); }));
    EXPECT_EQ(3, elements->next()->value()) << "the walk goes on past the null element";
    delete elements;

    // removeFrom has taken the null element out when it throws.
    EXPECT_TRUE(thrownBy<IndexOutOfBoundsException>([&] { sequence.removeFrom(1); }));
    // The size has gone down as well, since valuesByRank walks all ranks and would throw on a null
    // element still held.
    EXPECT_EQ((std::vector<int>{1, 3}), valuesByRank(sequence));
}

// A position is tied to its element, not to a number, so rankOf gives a new answer after each
// insertion in front of it.
TEST_F(SequenceTest, PositionFollowsItsElementWhileRanksShift) {
    Sequence sequence;
    IPosition* kept = sequence.insertLast(new Element(7));
    for (int i = 0; i < 20; ++i) {
        delete sequence.insertFirst(new Element(i));
        // The kept element started at rank 0 and has had i + 1 elements put before it by now.
        EXPECT_EQ(i + 1, sequence.rankOf(*kept));
    }
    EXPECT_EQ(7, kept->getElement()->value());

    IPosition* middle = sequence.atRank(10);
    delete sequence.removeFrom(0);
    // The removal at the front lowers both positions by one, to 9 and 19. The insertion at rank 15
    // lies behind the middle one and before the kept one, so only the latter rises again, to 20.
    sequence.add(15, new Element(8));
    EXPECT_EQ(9, sequence.rankOf(*middle));
    EXPECT_EQ(20, sequence.rankOf(*kept));
    EXPECT_EQ(7, kept->getElement()->value());
    delete middle;
    delete kept;
    // The 21 elements lost one at the front and gained one at rank 15.
    EXPECT_EQ(21, sequence.size()) << "deleting positions must not change the sequence";
}

TEST_F(SequenceTest, NeighboursInsertionsBesidePositionsAndTheEnds) {
    Sequence sequence;
    fill(sequence, {2, 4});
    IPosition* first = sequence.first();
    IPosition* last = sequence.last();
    delete sequence.insertBefore(*first, new Element(1));
    delete sequence.insertAfter(*last, new Element(5));
    // The first position still means the element 2, though 1 now stands before it, so the new
    // element lands between 2 and 4, at rank 2.
    IPosition* three = sequence.insertAfter(*first, new Element(3));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), valuesByRank(sequence));
    EXPECT_EQ(2, sequence.rankOf(*three));

    IPosition* before = sequence.prev(*three);
    IPosition* previous = sequence.previous(*three);
    IPosition* after = sequence.next(*three);
    EXPECT_EQ(2, before->getElement()->value());
    // prev and previous give separate objects for the same place. They are compared with equals,
    // since their addresses differ, and each has to be deleted.
    EXPECT_TRUE(before->equals(*previous));
    EXPECT_EQ(4, after->getElement()->value());
    delete before;
    delete previous;
    delete after;
    delete first;
    delete last;

    // The ends are asked for again because the earlier positions were taken before 1 and 5 were
    // added and no longer stand at the ends.
    IPosition* start = sequence.first();
    IPosition* end = sequence.last();
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { delete sequence.prev(*start); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { delete sequence.previous(*start); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { delete sequence.next(*end); }));
    delete start;
    delete end;
    delete three;
}

TEST_F(SequenceTest, RemoveByPositionDeletesThePositionAndGivesTheElementBack) {
    Sequence sequence;
    fill(sequence, {1, 2, 3});
    // Taken after the elements were made, so the two positions are all that is counted next.
    // remove deletes the one it is given and the element stays alive, which leaves 1 for the copy.
    std::int64_t objects = corvane::Object::getObjectCount();
    IPosition* position = sequence.atRank(1);
    IPosition* copy = position->copy();
    EXPECT_EQ(2, liveObjects(objects));

    Element* removed = sequence.remove(position);

    EXPECT_EQ(1, liveObjects(objects)) << "remove must delete the position it is given";
    EXPECT_EQ(2, removed->value());
    EXPECT_EQ((std::vector<int>{1, 3}), valuesByRank(sequence));
    EXPECT_EQ(0, CountedObject::destroyed()) << "remove must not delete the element";
    // The copy still stands for an element that is no longer in the sequence. It is a separate
    // object that remove did not delete, so the caller has to.
    delete copy;
    delete removed;
}

TEST_F(SequenceTest, PositionCopiesAndEquality) {
    Sequence sequence;
    fill(sequence, {1, 2});
    IPosition* first = sequence.first();
    IPosition* same = sequence.atRank(0);
    IPosition* copy = first->copy();
    IPosition* second = sequence.last();

    EXPECT_TRUE(first->equals(*same));
    EXPECT_TRUE(copy->equals(*first));
    EXPECT_FALSE(first->equals(*second));
    EXPECT_EQ(first->getElement(), copy->getElement());

    ForeignPosition foreign;
    // A position of another class is refused with an exception, not answered with false.
    // std::bad_cast is thrown as an object, so EXPECT_THROW can catch it, while the library's own
    // exceptions are thrown as pointers and need thrownBy.
    EXPECT_THROW(first->equals(foreign), std::bad_cast);
    delete first;
    delete same;
    delete copy;
    delete second;
}

// Two kinds of wrong position are told apart: one of another class gives std::bad_cast, one of the
// right class but from another sequence gives NoSuchElementException. remove alone throws for
// neither and answers null.
TEST_F(SequenceTest, PositionsOfAnotherClassOrSequenceAreRefused) {
    Sequence sequence;
    Sequence other;
    fill(sequence, {1, 2});
    fill(other, {10, 20, 30});
    IPosition* stranger = other.last();
    ForeignPosition foreign;

    EXPECT_THROW(sequence.rankOf(foreign), std::bad_cast);
    EXPECT_THROW(delete sequence.next(foreign), std::bad_cast);
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { sequence.rankOf(*stranger); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { delete sequence.prev(*stranger); }));

    // A local variable serves here because the sequence must neither keep nor delete an element it
    // refuses for its position. This is the opposite of a refused rank, where add and set delete
    // the element.
    Element kept(5);
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { sequence.insertBefore(*stranger, &kept); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { sequence.replace(*stranger, &kept); }));
    EXPECT_TRUE(Element::deletions().empty()) << "a refused element stays the caller's";

    // The stranger is deleted by this call although nothing is removed, so the test neither uses
    // nor deletes it again. The next argument is made with new for the same reason; the local
    // foreign position could not be passed.
    EXPECT_EQ(nullptr, sequence.remove(stranger));
    EXPECT_EQ(nullptr, sequence.remove(new ForeignPosition()));
    EXPECT_EQ(nullptr, sequence.remove(nullptr));
    EXPECT_EQ((std::vector<int>{1, 2}), valuesByRank(sequence));
    EXPECT_EQ((std::vector<int>{10, 20, 30}), valuesByRank(other));
}

TEST_F(SequenceTest, ElementSnapshotIgnoresLaterChangesAndResets) {
    Sequence sequence;
    fill(sequence, {1, 2, 3});
    IIterator* elements = sequence.elements();
    sequence.addFirst(new Element(0));
    fill(sequence, {4});

    // The lambda holds a copy of the pointer and walks on from where the cursor stands, so a
    // second walk finds nothing until reset is called.
    auto walk = [elements] {
        std::vector<int> seen;
        while (elements->hasNext()) {
            seen.push_back(elements->next()->value());
        }
        return seen;
    };
    EXPECT_EQ((std::vector<int>{1, 2, 3}), walk());
    // At the end next throws, and reset makes the snapshot usable again from its first element.
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { elements->next(); }));
    elements->reset();
    EXPECT_EQ((std::vector<int>{1, 2, 3}), walk());
    delete elements;
}

TEST_F(SequenceTest, EmptySnapshotsHaveNothingAndThrow) {
    Sequence sequence;
    IIterator* elements = sequence.elements();
    IPIterator* positions = sequence.positions();
    EXPECT_FALSE(elements->hasNext());
    EXPECT_FALSE(positions->hasNext());
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { elements->next(); }));
    // next would hand over a position to the caller, hence the delete, in contrast to the element
    // iterator above, whose elements stay with the sequence.
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { delete positions->next(); }));
    delete elements;
    delete positions;
}

TEST_F(SequenceTest, PositionSnapshotHandsOutNewPositionsInRankOrder) {
    Sequence sequence;
    fill(sequence, {1, 2, 3});
    IPIterator* positions = sequence.positions();
    fill(sequence, {4});
    // Counted after the element 4 was added, so that only positions handed out by the walk change
    // the number.
    std::int64_t objects = corvane::Object::getObjectCount();

    std::vector<long> ranks;
    while (positions->hasNext()) {
        IPosition* position = positions->next();
        // The position of the previous round has been deleted, so the count stays at 1 in every
        // round.
        EXPECT_EQ(1, liveObjects(objects)) << "each position is a new object";
        ranks.push_back(sequence.rankOf(*position));
        delete position;
    }
    // Ranks are asked of the sequence as it is now, with four elements. The fourth has no position
    // in the snapshot, which was made before it was added.
    EXPECT_EQ((std::vector<long>{0, 1, 2}), ranks);
    delete positions;
}

TEST_F(SequenceTest, ConstViewsTakeTheSameSteps) {
    Sequence sequence;
    fill(sequence, {1, 2, 3});
    // Calls through this reference choose the const overloads, whose positions and iterators are
    // const but still belong to the caller.
    const Sequence& view = sequence;

    EXPECT_EQ(1, view.getFirst()->value());
    EXPECT_EQ(3, view.getLast()->value());
    EXPECT_EQ(2, view.get(1)->value());
    const IPosition* first = view.first();
    const IPosition* second = view.next(*first);
    const IPosition* atOne = view.atRank(1);
    EXPECT_TRUE(second->equals(*atOne));
    EXPECT_EQ(1, view.rankOf(*second));
    const IPosition* back = view.previous(*second);
    EXPECT_TRUE(back->equals(*first));
    const IIterator* elements = view.elements();
    EXPECT_EQ(1, elements->next()->value());
    const corvane::adt::IPIterator<Element>* positions = view.positions();
    const IPosition* viaSnapshot = positions->next();
    EXPECT_TRUE(viaSnapshot->equals(*first));
    EXPECT_TRUE(thrownBy<IndexOutOfBoundsException>([&] { view.get(3); }));
    // The positions and iterators have different types, so they are gathered under the interface
    // they share and deleted through it. The elements read above are not in the list, because the
    // sequence owns them.
    for (const corvane::Interface* made : std::vector<const corvane::Interface*>{
             first, second, atOne, back, elements, positions, viaSnapshot}) {
        delete made;
    }
}

} // namespace
