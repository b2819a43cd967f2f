/*
 * Builds exceptions of several related classes and checks the type name, message, copying and
 * index they report, and who has to delete a chained cause. Two tests loop over a table of
 * factories, so the same checks run on each class listed there, while the others build their
 * exceptions directly. Ownership runs through it all: an exception made with new belongs to the
 * test until it is handed to an outer exception as its cause, and a cause that is retrieved
 * belongs to the test again.
 */
#include <corvane/Exception.h>
#include <corvane/IndexOutOfBoundsException.h>
#include <corvane/NoSuchElementException.h>
#include <corvane/RuntimeException.h>

#include "BalancedTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using corvane::Exception;
using corvane::IException;
using corvane::Object;
using corvane::RuntimeException;
using corvane::exceptions::IndexOutOfBoundsException;
using corvane::exceptions::NoSuchElementException;

namespace {

// An exception that records its destruction, to see who deletes a cause.
class WatchedException : public Exception {
public:
    explicit WatchedException(bool* deleted) : Exception("watched"), deleted(deleted) {}
    ~WatchedException() override { *deleted = true; }

private:
    // Points at a flag in the test, which must outlive this object because the destructor writes
    // through it.
    bool* deleted;
};

struct Kind {
    const char* type;
    std::function<Exception*(IException* cause, const char* message)> make;
    std::function<Exception*()> makeDefault;
};

// E must derive from Exception and have both a default constructor and one taking cause and
// message. The name is given by hand and must equal what getType() answers.
template <typename E> Kind kind(const char* type) {
    return Kind{type, [](IException* cause, const char* message) { return new E(cause, message); },
                [] { return new E(); }};
}

const Kind KINDS[] = {
    kind<Exception>("Exception"),
    kind<RuntimeException>("RuntimeException"),
    kind<NoSuchElementException>("NoSuchElementException"),
    kind<IndexOutOfBoundsException>("IndexOutOfBoundsException"),
};

} // namespace

using ExceptionBehaviour = BalancedTest;

TEST_F(ExceptionBehaviour, EveryKindHasItsTypeAnEmptyDefaultMessageAndATrueCopy) {
    for (const Kind& k : KINDS) {
        SCOPED_TRACE(k.type);
        Exception* plain = k.makeDefault();
        ASSERT_NE(nullptr, plain->getMessage());
        EXPECT_STREQ("", plain->getMessage());
        EXPECT_FALSE(plain->hasChainedException());
        EXPECT_STREQ(k.type, plain->getType());
        delete plain;

        Exception* thrown = k.make(nullptr, "went wrong");
        IException* twin = thrown->copy();
        EXPECT_NE(static_cast<IException*>(thrown), twin);
        EXPECT_STREQ(k.type, twin->getType());
        EXPECT_STREQ("went wrong", twin->getMessage());
        // With the original gone, the second look at the message can only succeed if the copy
        // keeps its own.
        delete thrown;
        EXPECT_STREQ("went wrong", twin->getMessage()) << "the copy shares the message";
        delete twin;
    }
}

TEST_F(ExceptionBehaviour, EveryKindIsCaughtAsExceptionPointer) {
    for (const Kind& k : KINDS) {
        SCOPED_TRACE(k.type);
        try {
            // make returns Exception*, and a handler is matched by that static type, so the class
            // actually built shows only in getType().
            throw k.make(nullptr, "message");
        } catch (Exception* caught) {
            EXPECT_STREQ(k.type, caught->getType());
            delete caught;
        }
    }
}

TEST_F(ExceptionBehaviour, IndexErrorIsCaughtByEveryBaseAndKeepsItsIndex) {
    try {
        throw new IndexOutOfBoundsException(42L);
    } catch (NoSuchElementException* caught) {
        IndexOutOfBoundsException* index = dynamic_cast<IndexOutOfBoundsException*>(caught);
        ASSERT_NE(nullptr, index);
        EXPECT_EQ(42, index->getIndex());
        IException* twin = index->copy();
        // The cast gives null unless copy() made an IndexOutOfBoundsException again rather than
        // one of its bases.
        EXPECT_EQ(42, dynamic_cast<IndexOutOfBoundsException*>(twin)->getIndex());
        delete twin;
        delete caught;
    }
    IndexOutOfBoundsException unknown("no index given");
    EXPECT_EQ(IndexOutOfBoundsException::NO_INDEX, unknown.getIndex());
}

TEST_F(ExceptionBehaviour, OuterExceptionDeletesItsCause) {
    bool causeDeleted = false;
    Exception* outer = new RuntimeException(new WatchedException(&causeDeleted), "outer");
    EXPECT_TRUE(outer->hasChainedException());
    delete outer;
    EXPECT_TRUE(causeDeleted);
}

TEST_F(ExceptionBehaviour, RetrievingTheCauseHandsItOverOnce) {
    bool causeDeleted = false;
    Exception* outer = new Exception(new WatchedException(&causeDeleted), "outer");
    IException* cause = outer->retrieveChainedException();
    ASSERT_NE(nullptr, cause);
    EXPECT_STREQ("watched", cause->getMessage());
    EXPECT_FALSE(outer->hasChainedException());
    EXPECT_EQ(nullptr, outer->retrieveChainedException());
    // The outer exception goes first, while the cause is still alive, so the flag tells whether
    // its destructor touched the cause.
    delete outer;
    EXPECT_FALSE(causeDeleted) << "the outer exception still deleted a cause it gave away";
    delete cause;
    EXPECT_TRUE(causeDeleted);
}

TEST_F(ExceptionBehaviour, CopyFollowsTheWholeChain) {
    Exception* root = new NoSuchElementException("root");
    Exception* middle = new RuntimeException(root, "middle");
    Exception* top = new Exception(middle, "top");

    Object::startTest();
    const auto before = Object::getObjectCount();
    IException* copied = top->copy();
    // The count already includes the original chain. If before is 10, it is 13 here, 10 once top
    // and its causes are deleted, and 7 after the loop has deleted the copy.
    EXPECT_EQ(before + 3, Object::getObjectCount()) << "a copy of three links makes three objects";
    delete top;

    const char* expected[][2] = {
        {"Exception", "top"}, {"RuntimeException", "middle"}, {"NoSuchElementException", "root"}};
    IException* link = copied;
    for (const auto& level : expected) {
        ASSERT_NE(nullptr, link);
        EXPECT_STREQ(level[0], link->getType());
        EXPECT_STREQ(level[1], link->getMessage());
        // The next link is detached before this one is deleted, since an exception deletes the
        // cause it still holds.
        IException* next = link->retrieveChainedException();
        delete link;
        link = next;
    }
    EXPECT_EQ(nullptr, link);
    EXPECT_EQ(before - 3, Object::getObjectCount());
    Object::stopTest();
}

TEST_F(ExceptionBehaviour, TypeIsTheDynamicClassThroughABasePointer) {
    Exception* seen = new NoSuchElementException();
    // A name chosen by the pointer's static type would be "Exception" here.
    EXPECT_STREQ("NoSuchElementException", seen->getType());
    delete seen;
}
