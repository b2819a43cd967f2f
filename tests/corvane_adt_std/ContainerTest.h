// Shared frame of the container template tests: a fixture that checks every
// test gives back all it took (live Object instances, and through
// BalancedTest the core's counted blocks), the element type whose
// destructions are counted, and a helper that catches an exception thrown as
// a pointer and hands it to the test to inspect.
#ifndef VELORIN_TESTS_CORVANE_ADT_STD_CONTAINERTEST_H
#define VELORIN_TESTS_CORVANE_ADT_STD_CONTAINERTEST_H

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "BalancedTest.h"
#include <CountedObject.h>
#include <corvane/Exception.h>
#include <corvane/Object.h>

// The element type of the tests: an Object whose constructions and
// destructions are counted, and which also logs its value when destroyed so
// a test can check the order of deletions.
class Element : public CountedObject {
public:
    explicit Element(int value) : CountedObject(value) {}
    ~Element() override { deletions().push_back(value()); }

    static std::vector<int>& deletions() {
        static std::vector<int> log;
        return log;
    }
};

// Every test starts with nothing alive and must end the same way: the Object
// count (elements, positions, entries, iterators) and the core allocation
// count (core nodes, snapshots, temporary keys) are back where they started.
class ContainerTest : public BalancedTest {
protected:
    void SetUp() override {
        corvane::Object::startTest();
        CountedObject::reset();
        Element::deletions().clear();
        objectsBefore = corvane::Object::getObjectCount();
        BalancedTest::SetUp();
    }

    void TearDown() override {
        EXPECT_EQ(objectsBefore, corvane::Object::getObjectCount()) << "objects left alive";
        BalancedTest::TearDown();
        corvane::Object::stopTest();
    }

    // Live Object instances created since the test began.
    static std::int64_t liveObjects(std::int64_t since) {
        return corvane::Object::getObjectCount() - since;
    }

    std::int64_t objectsBefore = 0;
};

// Runs f and answers the exception it threw when it is exactly of class X
// (the test then owns it); answers null, recording a failure, when f threw
// nothing or an exception of another class (which is deleted here).
template <class X, class F> std::unique_ptr<X> thrownBy(F&& f) {
    try {
        f();
    } catch (corvane::Exception* thrown) {
        if (typeid(*thrown) == typeid(X)) {
            return std::unique_ptr<X>(static_cast<X*>(thrown));
        }
        std::string type = thrown->getType();
        delete thrown;
        ADD_FAILURE() << "expected " << typeid(X).name() << ", caught " << type;
        return nullptr;
    }
    ADD_FAILURE() << "expected " << typeid(X).name() << ", nothing was thrown";
    return nullptr;
}

#endif
