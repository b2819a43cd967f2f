// Mutex: the core lock over a POSIX threads mutex.
//
// The `locked` marker takes no part in locking: it is set once the mutex is
// held and cleared just before it is given back, so it always tells whether
// the record is held. (Refusing to lock while it is set, and never clearing
// it, would leave every lock after the first one failing without excluding
// anything.)
#include <corvane.core.threads/Mutex.h>

#include <cerrno>
#include <cstddef>

#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace threads {

using corvane::core::bool32;

static_assert(offsetof(IMutex, free) == 0, "free must open the mutex record");

namespace {

void* freeMutexRecord(void* self) {
    return free_Mutex(static_cast<IMutex*>(self));
}

} // namespace

IMutex* new_Mutex() {
    IMutex* self = static_cast<IMutex*>(corvane::core::base::CRuntime_calloc(1, sizeof(IMutex)));
    if (!self) {
        return nullptr;
    }
    self->free = freeMutexRecord;  // system mutex and record
    self->lock = Mutex_lock;       // waits until held
    self->tryLock = Mutex_tryLock; // never waits
    self->unlock = Mutex_unlock;   // gives the mutex back
    self->isValid = Mutex_isValid; // initialisation succeeded
    self->valid = ::pthread_mutex_init(&self->mutex, nullptr) == 0 ? 1 : 0;
    self->locked = 0;
    return self;
}

IMutex* free_Mutex(IMutex* self) {
    if (self && self->valid) {
        ::pthread_mutex_destroy(&self->mutex);
    }
    return static_cast<IMutex*>(corvane::core::base::CRuntime_free(self));
}

// An uninitialised system mutex must not be handed to the system at all:
// every locking call on an invalid record answers false.
bool32 Mutex_lock(IMutex* self) {
    if (!self->valid || ::pthread_mutex_lock(&self->mutex) != 0) {
        return 0;
    }
    self->locked = 1;
    return 1;
}

bool32 Mutex_tryLock(IMutex* self) {
    if (!self->valid) {
        return 0;
    }
    int result = ::pthread_mutex_trylock(&self->mutex);
    if (result == EBUSY) {
        return 0;
    }
    if (result == 0) {
        self->locked = 1;
    }
    return 1;
}

bool32 Mutex_unlock(IMutex* self) {
    if (!self->valid) {
        return 0;
    }
    std::int32_t wasLocked = self->locked;
    self->locked = 0;
    if (::pthread_mutex_unlock(&self->mutex) != 0) {
        self->locked = wasLocked;
        return 0;
    }
    return 1;
}

bool32 Mutex_isValid(const IMutex* self) {
    return self->valid;
}

pthread_mutex_t* Mutex_getState(IMutex* self) {
    return &self->mutex;
}

} // namespace threads
} // namespace core
} // namespace corvane
