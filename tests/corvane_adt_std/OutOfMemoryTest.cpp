// The typed containers when the core runs out of memory: each scenario runs
// once for every core allocation it makes, with that allocation failing.
// Every run either completes or throws std::bad_alloc, and leaves nothing
// behind: no element, position, entry or iterator alive, no core block held.
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "AllocationSweep.h"
#include "ContainerTest.h"
#include <corvane.adt.std/Dictionary.h>
#include <corvane.adt.std/Sequence.h>

namespace {

using Sequence = corvane::adt::std::Sequence<Element>;
using Dictionary = corvane::adt::std::Dictionary<Element>;
using Position = std::unique_ptr<corvane::adt::IPosition<Element>>;

const int ELEMENTS = 40; // past the first growths of every container

using OutOfMemoryTest = ContainerTest;

// Runs the scenario with the n-th core allocation failing, for n = 1, 2, ...
// up to the first run that reaches no failure; answers how many runs threw.
template <class Scenario> int sweepFailures(Scenario scenario) {
    int thrown = 0;
    sweepAllocationFailures([&](FailurePoint& point) {
        const std::int64_t objects = corvane::Object::getObjectCount();
        point.arm();
        bool threw = false;
        try {
            scenario();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        const bool failed = point.disarm();
        EXPECT_EQ(objects, corvane::Object::getObjectCount()) << "objects left alive";
        EXPECT_EQ(0, CountedObject::live()) << "elements neither kept nor deleted";
        if (!failed) {
            EXPECT_FALSE(threw) << "threw without a failure";
        } else if (threw) {
            ++thrown;
        }
    });
    return thrown;
}

TEST_F(OutOfMemoryTest, SequenceOperationsThrowAndLoseNothing) {
    const int thrown = sweepFailures([] {
        Sequence sequence;
        for (int i = 0; i < ELEMENTS; ++i) {
            sequence.addLast(new Element(i));
            sequence.addFirst(new Element(-i));
            // The element is handed over with no other owner. When the insertion runs out of
            // memory, the sequence has to delete it, or the check for live elements in the sweep
            // fails.
            sequence.add(sequence.size() / 2, new Element(100 + i));
        }
        // Each position is held by a smart pointer because any later step may throw, and the
        // positions made so far must then be deleted.
        Position first(sequence.insertFirst(new Element(1000)));
        Position last(sequence.insertLast(new Element(1001)));
        Position middle(sequence.atRank(sequence.size() / 2));
        Position before(sequence.insertBefore(*middle, new Element(1002)));
        Position after(sequence.insertAfter(*middle, new Element(1003)));
        Position next(sequence.next(*first));
        Position previous(sequence.prev(*last));
        std::unique_ptr<corvane::adt::IIterator<Element>> elements(sequence.elements());
        std::unique_ptr<corvane::adt::IPIterator<Element>> positions(sequence.positions());
        // The loop adds 3 elements in each of 40 rounds and the four insertions beside it add one
        // each: 124.
        EXPECT_EQ(3 * ELEMENTS + 4, sequence.size());
    });
    // Without this check a sweep in which no failure ever surfaced as an exception would pass
    // unnoticed.
    EXPECT_GT(thrown, 0);
}

TEST_F(OutOfMemoryTest, DictionaryOperationsThrowAndLoseNothing) {
    const int thrown = sweepFailures([] {
        Dictionary dictionary;
        for (int i = 0; i < ELEMENTS; ++i) {
            // Unlike the sequence, the dictionary leaves a value with its caller when insert
            // throws. The smart pointer deletes it in that case and gives it up only after insert
            // has returned.
            std::unique_ptr<Element> value(new Element(i));
            // Seven keys shared by 40 values give duplicates: key3, looked up below, receives 3,
            // 10, 17, 24, 31 and 38.
            delete dictionary.insert(("key" + std::to_string(i % 7)).c_str(), value.get());
            value.release();
        }
        delete dictionary.startsWith("key");
        delete dictionary.findAll("key3");
        delete dictionary.entries();
        delete dictionary.values();
        EXPECT_EQ(ELEMENTS, dictionary.size());
    });
    EXPECT_GT(thrown, 0);
}

TEST_F(OutOfMemoryTest, ADictionaryLeavesARefusedValueToItsCaller) {
    const int thrown = sweepFailures([] {
        Dictionary dictionary;
        for (int i = 0; i < ELEMENTS; ++i) {
            std::unique_ptr<Element> value(new Element(i));
            try {
                delete dictionary.insert("key", value.get());
            } catch (const std::bad_alloc&) {
                // Earlier values have been taken out again, so any entry under this key could only
                // be the refused one. has is asked first, so valueOf runs only when the key is
                // held.
                EXPECT_FALSE(dictionary.has("key") && dictionary.valueOf("key") == value.get());
                // Passing the exception on lets the sweep count the run, and the unwinding deletes
                // the value.
                throw;
            }
            // The value must leave the dictionary before its smart pointer deletes it at the end
            // of the round; otherwise both would delete it.
            dictionary.removeValue("key", value.get());
        }
    });
    EXPECT_GT(thrown, 0);
}

} // namespace
