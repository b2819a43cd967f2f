// Tests of the core vector: growth, ranks against a reference model, and
// ownership that travels with each element while ranks shift.
#include <corvane.core.adt.std/StdVector.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core/CharString.h>

#include "CoreTestObjects.h"

using corvane::core::adt::IObject_free;
using corvane::core::adt::std::IVector;
using corvane::core::adt::std::new_StdVector;
using corvane::core::adt::std::StdADTFactory_createVector;
using corvane::core::adt::std::StdVector;
using corvane::core::base::CRuntime_GetAllocationCount;
using corvane::core::base::free_CharString;
using corvane::core::base::new_CharString;

namespace {

class StdVectorTest : public BalancedTest {
protected:
    static ::std::vector<const void*> contents(const IVector* vector) {
        ::std::vector<const void*> elements;
        for (::std::int32_t rank = 0; rank < vector->size(vector); ++rank) {
            elements.push_back(vector->get(vector, rank));
        }
        return elements;
    }
};

TEST_F(StdVectorTest, DoublesItsSlotsWhenFull) {
    StdVector* vector = new_StdVector();
    EXPECT_EQ(1, vector->N);
    char element[] = "e";
    // Slots after the 1st, 2nd, ... 8th insertion.
    const ::std::int32_t expectedSlots[] = {2, 4, 4, 8, 8, 8, 8, 16};
    for (::std::int32_t inserted = 0; inserted < 8; ++inserted) {
        // Alternate the ends so the array wraps around before it grows.
        ::std::int32_t rank = inserted % 2 ? 0 : inserted;
        ASSERT_EQ(1, vector->super.addRef(vector, rank, element));
        EXPECT_EQ(expectedSlots[inserted], vector->N) << "after element " << inserted + 1;
        EXPECT_EQ(inserted + 1, vector->super.size(vector));
    }
    EXPECT_EQ(nullptr, IObject_free(vector));
}

TEST_F(StdVectorTest, InsertsAndRemovesInTheMiddle) {
    IVector* vector = StdADTFactory_createVector();
    char a[] = "a", b[] = "b", c[] = "c", x[] = "x";
    for (char* element : {a, b, c}) {
        vector->addRef(vector, vector->size(vector), element);
    }
    ASSERT_EQ(1, vector->addRef(vector, 1, x));
    EXPECT_EQ((::std::vector<const void*>{a, x, b, c}), contents(vector));
    EXPECT_EQ(x, vector->removeFrom(vector, 1));
    EXPECT_EQ((::std::vector<const void*>{a, b, c}), contents(vector));
    EXPECT_EQ(b, vector->set(vector, 1, x));
    EXPECT_EQ((::std::vector<const void*>{a, x, c}), contents(vector));
    vector->free(vector);
}

// Random insertions, removals, replacements and lookups at every rank,
// including invalid ones, compared after each step with a plain vector.
TEST_F(StdVectorTest, MatchesAReferenceModelUnderRandomOperations) {
    IVector* vector = StdADTFactory_createVector();
    ::std::vector<const void*> model;
    int pool[64] = {};
    ::std::mt19937 random(20261218u);
    for (int step = 0; step < 4000; ++step) {
        ::std::int32_t size = static_cast<::std::int32_t>(model.size());
        ::std::int32_t rank = ::std::uniform_int_distribution<::std::int32_t>(-1, size + 1)(random);
        int* element = &pool[step % 64];
        bool validForAdd = rank >= 0 && rank <= size;
        bool validForRank = rank >= 0 && rank < size;
        // Grow more often than shrink while small, so ranks well past the
        // first wrap-around and growth are exercised.
        int operation = ::std::uniform_int_distribution<int>(0, size < 12 ? 4 : 6)(random);
        switch (operation) {
        case 0:
        case 1:
        case 2:
            ASSERT_EQ(validForAdd ? 1 : 0, vector->addRef(vector, rank, element)) << step;
            if (validForAdd) {
                model.insert(model.begin() + rank, element);
            }
            break;
        case 3:
            ASSERT_EQ(validForRank ? model[rank] : nullptr, vector->get(vector, rank)) << step;
            break;
        case 4:
            ASSERT_EQ(validForRank ? model[rank] : nullptr, vector->set(vector, rank, element))
                << step;
            if (validForRank) {
                model[rank] = element;
            }
            break;
        default:
            ASSERT_EQ(validForRank ? model[rank] : nullptr, vector->removeFrom(vector, rank))
                << step;
            if (validForRank) {
                model.erase(model.begin() + rank);
            }
            break;
        }
        ASSERT_EQ(model, contents(vector)) << "after step " << step;
        ASSERT_EQ(model.empty() ? 1 : 0, vector->isEmpty(vector));
    }
    vector->free(vector);
}

TEST_F(StdVectorTest, OwnershipTravelsWithTheElementWhileRanksShift) {
    IVector* vector = StdADTFactory_createVector();
    char borrowedA[] = "borrowed a", borrowedB[] = "borrowed b";
    int ownedReleases = 0;
    int borrowedReleases = 0;
    ProbeObject* borrowedProbe = new_ProbeObject(&borrowedReleases);

    // Every element goes in at rank 0 or 1 so later insertions shift it.
    vector->addRef(vector, 0, borrowedA);
    vector->add(vector, 0, new_CharString("owned 1"));
    vector->addObject(vector, 1, new_ProbeObject(&ownedReleases, 1));
    vector->addRef(vector, 1, borrowedB);
    vector->add(vector, 1, new_CharString("owned 2"));
    vector->addRef(vector, 0, borrowedProbe);
    vector->addObject(vector, 2, new_ProbeObject(&ownedReleases, 2));
    // Ranks now: probe (ref), owned 1, object 2, owned 2, borrowed b, object 1, borrowed a.
    ASSERT_EQ(7, vector->size(vector));
    EXPECT_EQ(borrowedProbe, vector->get(vector, 0));
    EXPECT_EQ(2, static_cast<const ProbeObject*>(vector->get(vector, 2))->id);
    EXPECT_EQ(borrowedB, vector->get(vector, 4));
    EXPECT_EQ(borrowedA, vector->get(vector, 6));

    // Shift back: remove in the middle and at the front, hand the owned ones back.
    char* owned2 = static_cast<char*>(vector->removeFrom(vector, 3));
    EXPECT_STREQ("owned 2", owned2);
    free_CharString(owned2);
    EXPECT_EQ(borrowedProbe, vector->removeFrom(vector, 0));
    vector->addRef(vector, 3, borrowedProbe);
    // Replacing keeps the box: the owned text's box now owns the new text.
    char* replaced = static_cast<char*>(vector->set(vector, 0, new_CharString("owned 3")));
    EXPECT_STREQ("owned 1", replaced);
    free_CharString(replaced);

    EXPECT_EQ(nullptr, vector->free(vector));
    EXPECT_EQ(2, ownedReleases) << "both owned core objects are released once";
    EXPECT_EQ(0, borrowedReleases);
    EXPECT_STREQ("borrowed a", borrowedA);
    EXPECT_STREQ("borrowed b", borrowedB);
    free_ProbeObject(borrowedProbe);
}

TEST_F(StdVectorTest, RefusesInvalidRanksWithoutChange) {
    IVector* vector = StdADTFactory_createVector();
    char a[] = "a";
    vector->addRef(vector, 0, a);
    for (::std::int32_t rank : {-1, 2, 100}) {
        char* owned = new_CharString("refused");
        EXPECT_EQ(0, vector->add(vector, rank, owned)) << rank;
        free_CharString(owned); // a refused element stays the caller's
        EXPECT_EQ(nullptr, vector->get(vector, rank));
        EXPECT_EQ(nullptr, vector->set(vector, rank, a));
        EXPECT_EQ(nullptr, vector->removeFrom(vector, rank));
    }
    EXPECT_EQ(nullptr, vector->removeFrom(vector, 1)) << "rank size is not removable";
    EXPECT_EQ((::std::vector<const void*>{a}), contents(vector));
    vector->free(vector);
}

} // namespace
