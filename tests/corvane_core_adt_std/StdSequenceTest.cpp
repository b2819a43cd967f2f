// Tests of the core sequence: rank order across growths, positions that
// survive shifts and growth, range refusals, element release and snapshots.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdSequence.h>
#include <corvane.core.adt/IObject.h>
#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

#include "CoreTestObjects.h"

namespace {

using corvane::core::adt::_IIterator;
using corvane::core::adt::_IPIterator;
using corvane::core::adt::_IPosition;
using namespace corvane::core::adt::std;

// Integer tags stored as borrowed elements; the sequence is emptied before
// it is released, so it never frees them.
class StdSequenceTest : public BalancedTest {
protected:
    // Bounds the tags a test may use. The random walk hands out a new tag per insertion and stops
    // once this many are used up, so raising its step count alone would not lengthen it beyond 512
    // insertions.
    static constexpr int kTags = 512;

    // The base set-up runs first, so the sequence is created after it and released before the base
    // tear-down. The concrete StdSequence is kept rather than the ISequence interface because the
    // tests read its `front`, `capacity` and `slots` directly.
    void SetUp() override {
        BalancedTest::SetUp();
        seq_ = new_StdSequence();
        for (int i = 0; i < kTags; ++i) {
            tags_[i] = i;
        }
    }
    void TearDown() override {
        while (!seq_->super.isEmpty(seq_)) {
            seq_->super.removeFirst(seq_);
        }
        // Freeing comes after the drain and before the base tear-down, so whatever the base does
        // last sees the sequence already gone. The answer of `free` overwrites the pointer,
        // leaving no stale handle in the fixture.
        seq_ = static_cast<StdSequence*>(seq_->super.free(seq_));
        BalancedTest::TearDown();
    }

    // Elements are addresses inside the fixture's own array, so `i` must lie in 0..511 and the
    // pointers stay valid until the fixture is destroyed.
    void* tag(int i) { return &tags_[i]; }
    // Dereferences its argument, so it suits calls expected to answer an element. Refusals are
    // compared with nullptr directly instead of going through here.
    static int tagOf(const void* element) { return *static_cast<const int*>(element); }

    // The tags in rank order, read through `get`.
    ::std::vector<int> ranks() const {
        ::std::vector<int> out;
        // Reading through `get` covers the mapping from rank to slot, whereas
        // expectSlotsConsistent looks at the raw array. The two checks together tie the public
        // order to the storage.
        for (::std::int64_t r = 0; r < seq_->super.size(seq_); ++r) {
            out.push_back(tagOf(seq_->super.get(seq_, r)));
        }
        return out;
    }

    // Slots outside the live range are empty; a node in a live slot knows its
    // slot and holds the slot's element.
    void expectSlotsConsistent() const {
        const ::std::int64_t size = seq_->super.size(seq_);
        ::std::vector<bool> live(static_cast<size_t>(seq_->capacity), false);
        for (::std::int64_t rank = 0; rank < size; ++rank) {
            // The live range is circular. With front 3, capacity 4 and size 2, ranks 0 and 1 fall
            // on slots 3 and 0, and slots 1 and 2 must then be empty.
            live[static_cast<size_t>((seq_->front + rank) % seq_->capacity)] = true;
        }
        for (::std::int64_t slot = 0; slot < seq_->capacity; ++slot) {
            const StdSequenceSlot& held = seq_->slots[slot];
            if (!live[static_cast<size_t>(slot)]) {
                EXPECT_EQ(nullptr, held.e) << "slot " << slot;
                // A live slot without a node passes the check, because elements added through
                // `add`, `addFirst` or `addLast` get no node until a position is asked for.
                EXPECT_EQ(nullptr, held.node) << "slot " << slot;
            } else if (held.node) {
                EXPECT_EQ(slot, held.node->i);
                EXPECT_EQ(held.e, held.node->e);
            }
        }
        // Strictly less: one slot stays free, so even an empty sequence has a capacity of at least
        // 1 and the modulo above has a non-zero divisor.
        EXPECT_LT(size, seq_->capacity);
    }

    StdSequence* seq_ = nullptr;
    int tags_[kTags];
};

// Queries and removals on an empty sequence answer null instead of failing. The size is read again
// at the end because a removal that lowered its count without checking for emptiness would leave
// it below zero.
TEST_F(StdSequenceTest, NewSequenceAnswersEmpty) {
    EXPECT_EQ(0, seq_->super.size(seq_));
    EXPECT_EQ(1, seq_->super.isEmpty(seq_));
    EXPECT_EQ(nullptr, seq_->super.first(seq_));
    EXPECT_EQ(nullptr, seq_->super.last(seq_));
    EXPECT_EQ(nullptr, seq_->super.getFirst(seq_));
    EXPECT_EQ(nullptr, seq_->super.getLast(seq_));
    EXPECT_EQ(nullptr, seq_->super.removeFirst(seq_));
    EXPECT_EQ(nullptr, seq_->super.removeLast(seq_));
    EXPECT_EQ(0, seq_->super.size(seq_));
}

// Tag 1 goes in first and is pushed back by the two later insertions, ending up last. The order 4,
// 2, 1 is confirmed by rank and from both ends.
TEST_F(StdSequenceTest, InsertFirstReversesTheOrder) {
    seq_->super.insertFirst(seq_, tag(1));
    seq_->super.insertFirst(seq_, tag(2));
    seq_->super.insertFirst(seq_, tag(4));
    EXPECT_EQ((::std::vector<int>{4, 2, 1}), ranks());
    EXPECT_EQ(4, tagOf(seq_->super.getFirst(seq_)));
    EXPECT_EQ(1, tagOf(seq_->super.getLast(seq_)));
}

TEST_F(StdSequenceTest, ArrayDoublesWhenOneSlotIsLeft) {
    // Elements held -> slots: a sequence keeps one slot free.
    const struct {
        // An insertion that would fill the last free slot doubles the array first. With 3 elements
        // in 4 slots nothing grows; the fourth element would leave no slot free, so the capacity
        // becomes 8. The rows must be in ascending order, since `held` is carried from one row to
        // the next and elements are not removed.
        int elements;
        ::std::int64_t capacity;
    } cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 4}, {4, 8}, {7, 8}, {8, 16}, {16, 32}};
    int held = 0;
    for (const auto& c : cases) {
        while (held < c.elements) {
            // Alternating the ends makes the live range extend both ways, so growth has to
            // preserve order for a range that need not start at slot 0.
            if (held % 2) {
                seq_->super.addFirst(seq_, tag(held));
            } else {
                seq_->super.addLast(seq_, tag(held));
            }
            ++held;
        }
        EXPECT_EQ(c.capacity, seq_->capacity) << c.elements << " elements";
        expectSlotsConsistent();
    }
}

// Mixes front, rear and middle insertion and removal over many growths and
// wrap-arounds, compared with a reference deque after every step. Positions
// taken along the way must keep their element and follow its rank.
TEST_F(StdSequenceTest, MixedOperationsMatchAReferenceModel) {
    ::std::deque<int> model;
    struct Held {
        const _IPosition* position;
        int tag;
    };
    ::std::vector<Held> held;
    ::std::uint32_t state = 12345;
    // A linear congruential generator with a fixed seed, so a failing step can be reproduced
    // exactly. The state wraps modulo 2^32 and the result comes from its upper 16 bits: the first
    // draw is 54236, which under bound 3 gives 2, an insertion by rank. The bound must not be
    // zero.
    auto random = [&state](::std::uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    };
    // Drops the saved position of a removed element so that the checks below don't use it again.
    // Tags are unique, so the first match is enough; an element inserted by rank has no saved
    // position, and the search then simply finds nothing.
    auto forget = [&held](int tag) {
        for (size_t k = 0; k < held.size(); ++k) {
            if (held[k].tag == tag) {
                held.erase(held.begin() + static_cast<long>(k));
                return;
            }
        }
    };
    int nextTag = 0;
    for (int step = 0; step < 2000 && nextTag < kTags; ++step) {
        // Below 8 elements the draw is limited to operations 0 to 2, which insert. Removals
        // therefore always find elements, and the bound `size` passed for operation 3 is at least
        // 8.
        const ::std::uint32_t op = random(model.size() < 8 ? 3 : 6);
        const ::std::int64_t size = static_cast<::std::int64_t>(model.size());
        if (op == 0) {
            const int t = nextTag++;
            held.push_back({seq_->super.insertFirst(seq_, tag(t)), t});
            model.push_front(t);
        } else if (op == 1) {
            const int t = nextTag++;
            held.push_back({seq_->super.insertLast(seq_, tag(t)), t});
            model.push_back(t);
        } else if (op == 2) {
            const int t = nextTag++;
            // The bound is size + 1 because a rank equal to the size is valid for `add` and
            // appends. Removal by rank uses plain `size` instead.
            const ::std::int64_t r = random(static_cast<::std::uint32_t>(size + 1));
            seq_->super.add(seq_, r, tag(t));
            model.insert(model.begin() + r, t);
        } else if (op == 3) {
            const ::std::int64_t r = random(static_cast<::std::uint32_t>(size));
            const int t = tagOf(seq_->super.removeFrom(seq_, r));
            ASSERT_EQ(model[static_cast<size_t>(r)], t);
            model.erase(model.begin() + r);
            forget(t);
        } else if (op == 4) {
            ASSERT_EQ(model.front(), tagOf(seq_->super.removeFirst(seq_)));
            // The tag is forgotten before the model drops it, since `model.front()` is where the
            // tag is read from.
            forget(model.front());
            model.pop_front();
        } else {
            ASSERT_EQ(model.back(), tagOf(seq_->super.removeLast(seq_)));
            forget(model.back());
            model.pop_back();
        }
        ASSERT_EQ(::std::vector<int>(model.begin(), model.end()), ranks()) << "step " << step;
        // Three directions are checked for a saved position: it still shows its element, its rank
        // leads to that element in the model, and asking for that rank answers the very same node
        // rather than a second one.
        for (const Held& h : held) {
            ASSERT_EQ(h.tag, tagOf(h.position->getElement(h.position)));
            const ::std::int64_t rank = seq_->super.rankOf(seq_, h.position);
            ASSERT_EQ(h.tag, model[static_cast<size_t>(rank)]);
            ASSERT_EQ(h.position, seq_->super.atRank(seq_, rank));
        }
    }
    // Starting from one slot, 64 is reached after six doublings. Under the one-free-slot rule that
    // takes 32 elements held at the same time, so a walk that stayed short would fail here.
    EXPECT_GE(seq_->capacity, 64) << "the walk must cross several growths";
    expectSlotsConsistent();
}

TEST_F(StdSequenceTest, PositionTakenBeforeGrowthStillAnswers) {
    const _IPosition* early = seq_->super.insertLast(seq_, tag(7));
    const _IPosition* front = seq_->super.insertFirst(seq_, tag(3));
    // Thirty insertions at the front push `front` from rank 0 to 30 and `early` from 1 to 31. The
    // 32 elements also force several array growths, which must leave the saved node pointers
    // valid.
    for (int i = 10; i < 40; ++i) {
        seq_->super.addFirst(seq_, tag(i));
    }
    EXPECT_EQ(7, tagOf(early->getElement(early)));
    EXPECT_EQ(30 + 1, seq_->super.rankOf(seq_, early));
    EXPECT_EQ(30, seq_->super.rankOf(seq_, front));
    EXPECT_EQ(early, seq_->super.last(seq_));
}

// Elements added without a position get one when it is first asked for: the
// same node on every later request, following its element through shifts,
// growth and replacement as a node made at insertion would.
TEST_F(StdSequenceTest, PositionAskedForAfterInsertionFollowsItsElement) {
    // `addLast` is used on purpose: unlike `insertLast`, it answers no position, so the nodes have
    // to be made on request by the calls below.
    for (int i = 0; i < 3; ++i) {
        seq_->super.addLast(seq_, tag(i));
    }
    const _IPosition* middle = seq_->super.atRank(seq_, 1);
    ASSERT_NE(nullptr, middle);
    EXPECT_EQ(1, tagOf(middle->getElement(middle)));
    // Reaching rank 1 through its neighbour must answer the node that `atRank` made, not a new one
    // for the same element.
    EXPECT_EQ(middle, seq_->super.next(seq_, seq_->super.first(seq_)));
    for (int i = 10; i < 20; ++i) {
        seq_->super.add(seq_, 0, tag(i)); // shifts every rank and grows the array twice
    }
    // Ten insertions at rank 0 move the element from rank 1 to rank 11, and the node has to be
    // found there by both lookups.
    EXPECT_EQ(11, seq_->super.rankOf(seq_, middle));
    EXPECT_EQ(middle, seq_->super.atRank(seq_, 11));
    // Replacing by rank must reach the node as well as the slot. `set` answers the old tag 1 and
    // the position then shows 5; `replace` goes the other way, through the position, and `get` by
    // rank must see its 6.
    EXPECT_EQ(1, tagOf(seq_->super.set(seq_, 11, tag(5))));
    EXPECT_EQ(5, tagOf(middle->getElement(middle)));
    EXPECT_EQ(5, tagOf(seq_->super.replace(seq_, middle, tag(6))));
    EXPECT_EQ(6, tagOf(seq_->super.get(seq_, 11)));
    expectSlotsConsistent();
    EXPECT_EQ(6, tagOf(seq_->super.remove(seq_, middle)));
    EXPECT_EQ((::std::vector<int>{19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 0, 2}), ranks());
    expectSlotsConsistent();
}

TEST_F(StdSequenceTest, FrontRemovalMovesNoNodeAndMiddleRemovalOnlyTheTail) {
    const _IPosition* p[6];
    for (int i = 0; i < 6; ++i) {
        p[i] = seq_->super.insertLast(seq_, tag(i));
    }
    // Reads the slot index behind a position. The cast depends on a position handed out by this
    // sequence having the same address as its StdSequenceNode.
    auto slotOf = [](const _IPosition* position) {
        return reinterpret_cast<const StdSequenceNode*>(position)->i;
    };
    const ::std::int64_t before[6] = {slotOf(p[0]), slotOf(p[1]), slotOf(p[2]),
                                      slotOf(p[3]), slotOf(p[4]), slotOf(p[5])};
    const ::std::int64_t front = seq_->front;
    // Removal by rank 0 must behave like removeFirst: `front` advances by one and the remaining
    // elements stay in their slots. After both calls `front` has moved by two, modulo the
    // capacity.
    EXPECT_EQ(0, tagOf(seq_->super.removeFrom(seq_, 0)));
    EXPECT_EQ(1, tagOf(seq_->super.removeFirst(seq_)));
    EXPECT_EQ((front + 2) % seq_->capacity, seq_->front);
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(before[i], slotOf(p[i]));
    }
    // What remains is 2, 3, 4, 5, so rank 1 is tag 3. The elements behind it close the gap: 4
    // takes the slot 3 had and 5 takes the one 4 had, while 2 in front of the gap stays put.
    EXPECT_EQ(3, tagOf(seq_->super.removeFrom(seq_, 1)));
    EXPECT_EQ(before[2], slotOf(p[2]));
    EXPECT_EQ(before[3], slotOf(p[4]));
    EXPECT_EQ(before[4], slotOf(p[5]));
    EXPECT_EQ((::std::vector<int>{2, 4, 5}), ranks());
    expectSlotsConsistent();
}

TEST_F(StdSequenceTest, RanksOutOfRangeChangeNothing) {
    for (int i = 0; i < 3; ++i) {
        seq_->super.addLast(seq_, tag(i));
    }
    // With three elements, 3 is the first rank past the end and the 64-bit extremes would overflow
    // if combined with other values before being checked. A rank has to be rejected before it is
    // turned into a slot.
    const ::std::int64_t invalid[] = {-1, 3, 4, INT64_MIN, INT64_MAX};
    for (::std::int64_t r : invalid) {
        EXPECT_EQ(nullptr, seq_->super.get(seq_, r)) << r;
        EXPECT_EQ(nullptr, seq_->super.set(seq_, r, tag(9))) << r;
        EXPECT_EQ(nullptr, seq_->super.removeFrom(seq_, r)) << r;
        EXPECT_EQ(nullptr, seq_->super.atRank(seq_, r)) << r;
        // Rank 3 equals the size, which `add` accepts as an append, so it is left out here and
        // tried after the loop. The other calls refuse it, as they need an existing element.
        if (r != 3) {
            seq_->super.add(seq_, r, tag(9));
        }
        EXPECT_EQ((::std::vector<int>{0, 1, 2}), ranks()) << r;
    }
    seq_->super.add(seq_, 3, tag(3));
    EXPECT_EQ((::std::vector<int>{0, 1, 2, 3}), ranks());
    EXPECT_EQ(1, tagOf(seq_->super.set(seq_, 1, tag(8))));
    EXPECT_EQ((::std::vector<int>{0, 8, 2, 3}), ranks());
}

TEST_F(StdSequenceTest, PositionNeighboursAndInsertionBesidePositions) {
    const _IPosition* middle = seq_->super.insertLast(seq_, tag(5));
    const _IPosition* first = seq_->super.insertBefore(seq_, middle, tag(4));
    EXPECT_EQ(first, seq_->super.first(seq_));
    EXPECT_EQ(0, seq_->super.rankOf(seq_, first));
    const _IPosition* last = seq_->super.insertAfter(seq_, middle, tag(6));
    EXPECT_EQ(last, seq_->super.last(seq_));
    EXPECT_EQ((::std::vector<int>{4, 5, 6}), ranks());
    // A null position stands for the place before the first element, so `next` answers the first
    // position. Past either end the answer is null, as the lines below show.
    EXPECT_EQ(first, seq_->super.next(seq_, nullptr));
    EXPECT_EQ(middle, seq_->super.next(seq_, first));
    EXPECT_EQ(middle, seq_->super.prev(seq_, last));
    EXPECT_EQ(middle, seq_->super.previous(seq_, last));
    EXPECT_EQ(nullptr, seq_->super.prev(seq_, first));
    EXPECT_EQ(nullptr, seq_->super.next(seq_, last));
    // `replace` answers the old element and keeps the node, so the same `middle` can be passed to
    // `remove`, which answers the new element 50.
    EXPECT_EQ(5, tagOf(seq_->super.replace(seq_, middle, tag(50))));
    EXPECT_EQ(50, tagOf(seq_->super.remove(seq_, middle)));
    EXPECT_EQ((::std::vector<int>{4, 6}), ranks());
}

TEST_F(StdSequenceTest, PositionOfAnotherSequenceIsRefused) {
    seq_->super.addLast(seq_, tag(0));
    seq_->super.addLast(seq_, tag(1));
    ISequence* other = StdADTFactory_createSequence();
    // The foreign position has rank 0 in its own sequence, and rank 0 exists in `seq_` too. A
    // check of the index alone would accept it and act on tag 0, so the refusal has to depend on
    // which sequence the node belongs to.
    const _IPosition* foreign = other->insertLast(other, tag(2));
    other->insertLast(other, tag(3));
    EXPECT_EQ(-1, seq_->super.rankOf(seq_, foreign));
    EXPECT_EQ(nullptr, seq_->super.insertBefore(seq_, foreign, tag(9)));
    EXPECT_EQ(nullptr, seq_->super.insertAfter(seq_, foreign, tag(9)));
    EXPECT_EQ(nullptr, seq_->super.replace(seq_, foreign, tag(9)));
    EXPECT_EQ(nullptr, seq_->super.remove(seq_, foreign));
    EXPECT_EQ(nullptr, seq_->super.next(seq_, foreign));
    EXPECT_EQ(nullptr, seq_->super.prev(seq_, foreign));
    EXPECT_EQ((::std::vector<int>{0, 1}), ranks());
    EXPECT_EQ(2, other->size(other));
    // The elements are borrowed from the fixture, so this second sequence must be emptied by hand
    // before `free`, just as the tear-down does for `seq_`.
    other->removeFirst(other);
    other->removeFirst(other);
    other->free(other);
}

TEST_F(StdSequenceTest, SnapshotsIgnoreLaterChanges) {
    _IIterator* none = seq_->super.elements(seq_);
    EXPECT_EQ(0, none->hasNext(none));
    EXPECT_EQ(nullptr, none->next(none));
    none->free(none);

    const _IPosition* a = seq_->super.insertLast(seq_, tag(1));
    const _IPosition* b = seq_->super.insertLast(seq_, tag(2));
    // Both iterators are taken while the sequence holds 1, 2. The changes then give 0, 1, 2, then
    // 0, 1, 2, 3, then 0, 1, 9, 2, 3 and finally 0, 7, 9, 2, 3. The element snapshot still answers
    // 1 and 2, while the position snapshot answers the two original nodes, the first of which now
    // shows 7.
    _IIterator* elements = seq_->super.elements(seq_);
    _IPIterator* positions = seq_->super.positions(seq_);
    seq_->super.addFirst(seq_, tag(0));
    seq_->super.addLast(seq_, tag(3));
    seq_->super.add(seq_, 2, tag(9));
    seq_->super.set(seq_, 1, tag(7));

    EXPECT_EQ(1, tagOf(elements->next(elements)));
    EXPECT_EQ(2, tagOf(elements->next(elements)));
    EXPECT_EQ(0, elements->hasNext(elements));
    EXPECT_EQ(a, positions->next(positions));
    EXPECT_EQ(b, positions->next(positions));
    EXPECT_EQ(nullptr, positions->next(positions));
    EXPECT_EQ(7, tagOf(a->getElement(a))) << "a position shows its node's current element";
    elements->free(elements);
    positions->free(positions);
    EXPECT_EQ(5, seq_->super.size(seq_));
}

using StdSequenceReleaseTest = BalancedTest;

TEST_F(StdSequenceReleaseTest, FreeReleasesRuntimeStringsAcrossTheWholeArray) {
    ISequence* seq = StdADTFactory_createSequence();
    // Twenty pairs from both ends plus the null below make 41 elements, enough for several
    // growths, so releasing has to follow the circular range and not just the leading slots.
    for (int i = 0; i < 20; ++i) {
        seq->addFirst(seq, corvane::core::base::new_CharString("front"));
        seq->addLast(seq, corvane::core::base::new_CharString("rear"));
    }
    seq->addLast(seq, nullptr);
    // A removed element belongs to the caller, so it is released here; the strings still held are
    // left to `free`. The null element must be passed over.
    corvane::core::base::free_CharString(static_cast<char*>(seq->removeFrom(seq, 5)));
    EXPECT_EQ(nullptr, seq->free(seq));
}

TEST_F(StdSequenceReleaseTest, CoreObjectsAreReleasedOnceThroughTheirOwnFree) {
    struct Case {
        const char* name;
        bool setFlag;
        bool useFreeAll;
    };
    // `setFreeIObjects` makes a plain `free` release core objects, and `freeAll` does so without
    // the flag. Combining them must not release an object twice, which the exact count of 9 would
    // reveal.
    const Case cases[] = {{"free after setFreeIObjects", true, false},
                          {"freeAll", false, true},
                          {"freeAll after setFreeIObjects", true, true}};
    for (const Case& c : cases) {
        // The probes keep the address of this counter, so they have to be released before the
        // iteration ends and it goes out of scope.
        int releases = 0;
        ISequence* seq = StdADTFactory_createSequence();
        for (int i = 0; i < 9; ++i) {
            seq->addLast(seq, new_ProbeObject(&releases, i));
        }
        seq->addFirst(seq, nullptr);
        if (c.setFlag) {
            seq->setFreeIObjects(seq, 1);
        }
        EXPECT_EQ(nullptr, c.useFreeAll ? seq->freeAll(seq) : seq->free(seq)) << c.name;
        EXPECT_EQ(9, releases) << c.name;
    }
}

} // namespace
