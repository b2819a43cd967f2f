// Object: the counted root. The test-mode depth is a private static member,
// read by the inline constructors; the lock and the count are file-local. Only
// Object's static operations change them.
#include <corvane/Object.h>

#include <corvane.core.threads/Mutex.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace corvane {

namespace {

using ::corvane::core::threads::IMutex;

// Exists exactly while test mode is on.
IMutex* lock = nullptr;
::std::int64_t objectCount = 0;

} // namespace

::std::int32_t Object::testDepth = 0;

void Object::changeObjectCount(int delta) {
    lock->lock(lock);
    objectCount += delta;
    lock->unlock(lock);
}

void Object::notify() {}
void Object::notifyAll() {}
void Object::wait() {}
void Object::wait(long) {}
void Object::wait(long, int) {}
void Object::finalize() {}
void Object::incrementObjectCount() {}
void Object::decrementObjectCount() {}

::std::int64_t Object::getObjectCount() {
    if (testDepth == 0) {
        return objectCount;
    }
    lock->lock(lock);
    ::std::int64_t count = objectCount;
    lock->unlock(lock);
    return count;
}

void Object::startTest() {
    if (testDepth == 0) {
        lock = ::corvane::core::threads::new_Mutex();
        if (lock == nullptr) {
            throw ::std::bad_alloc();
        }
    }
    ++testDepth;
}

void Object::stopTest() {
    if (testDepth == 0) {
        ::std::fprintf(stderr, "Object::stopTest(): called on non-testing object, aborting!\n");
        ::std::abort();
    }
    if (testDepth == 1) {
        lock = static_cast<IMutex*>(lock->free(lock));
    }
    --testDepth;
}

} // namespace corvane
