// Object: the counted root. The counters are file-local: only Object's static
// operations read or change them.
#include <corvane/Object.h>

#include <corvane.core.threads/Mutex.h>

#include <cstdio>
#include <cstdlib>

namespace corvane {

namespace {

using ::corvane::core::threads::IMutex;

// Nesting depth of test mode; 0 means counting is off.
::std::int32_t test = 0;
// Exists exactly while test is above 0.
IMutex* lock = nullptr;
::std::int64_t objectCount = 0;

void changeObjectCount(int delta) {
    if (test == 0) {
        return;
    }
    lock->lock(lock);
    objectCount += delta;
    lock->unlock(lock);
}

} // namespace

Object::Object() { changeObjectCount(+1); }

Object::Object(const Object&) { changeObjectCount(+1); }

Object::~Object() { changeObjectCount(-1); }

void Object::notify() {}
void Object::notifyAll() {}
void Object::wait() {}
void Object::wait(long) {}
void Object::wait(long, int) {}
void Object::finalize() {}
void Object::incrementObjectCount() {}
void Object::decrementObjectCount() {}

::std::int64_t Object::getObjectCount() {
    if (test == 0) {
        return objectCount;
    }
    lock->lock(lock);
    ::std::int64_t count = objectCount;
    lock->unlock(lock);
    return count;
}

void Object::startTest() {
    if (test == 0) {
        lock = ::corvane::core::threads::new_Mutex();
    }
    ++test;
}

void Object::stopTest() {
    if (test == 0) {
        ::std::fprintf(stderr, "Object::stopTest(): called on non-testing object, aborting!\n");
        ::std::abort();
    }
    if (test == 1) {
        lock = static_cast<IMutex*>(lock->free(lock));
    }
    --test;
}

} // namespace corvane
