// Mutex: the procedural core's one lock, a record around one system mutex.
//
// A record is made by new_Mutex (the caller owns it) and released once by
// free_Mutex or its `free` slot, which answer null; it is created and released
// by one thread while no other uses it. lock, tryLock and unlock may be called
// from any thread. Failure: new_Mutex answers null when the record cannot be
// obtained, and a record whose system mutex could not be initialised answers
// false to isValid and to every locking call.
#ifndef CORVANE_CORE_THREADS_MUTEX_H
#define CORVANE_CORE_THREADS_MUTEX_H

#include <cstdint>
#include <pthread.h>

#include <corvane.core/CoreTypes.h>

namespace corvane {
namespace core {
namespace threads {

// Contract: lock waits for the mutex and answers true once held; tryLock
// answers false only when another holder has it; unlock answers true when the
// mutex was given back; free releases the record (which must not be held) and
// answers null.
typedef struct _IMutex {
    void* (*free)(void* self);                             // releases the record; null
    corvane::core::bool32 (*lock)(_IMutex* self);          // true once held
    corvane::core::bool32 (*tryLock)(_IMutex* self);       // false only when busy
    corvane::core::bool32 (*unlock)(_IMutex* self);        // true when released
    corvane::core::bool32 (*isValid)(const _IMutex* self); // the system mutex was initialised

    corvane::core::bool32 valid; // true when pthread_mutex_init succeeded
    ::std::int32_t locked;       // 1 while held; written only by the holder, for inspection
    pthread_mutex_t mutex;       // default attributes
} IMutex;

// New record with an initialised mutex, not held; null when memory is short.
IMutex* new_Mutex();

// Releases the record and its system mutex; answers null. Null is ignored.
IMutex* free_Mutex(IMutex* self);

corvane::core::bool32 Mutex_lock(IMutex* self);
corvane::core::bool32 Mutex_tryLock(IMutex* self);
corvane::core::bool32 Mutex_unlock(IMutex* self);
corvane::core::bool32 Mutex_isValid(const IMutex* self);

// The system mutex inside the record, borrowed: valid while the record lives.
pthread_mutex_t* Mutex_getState(IMutex* self);

} // namespace threads
} // namespace core
} // namespace corvane

#endif
