// Time: one calendar instant, with its local-time text.
//
// An ITime record is made by new_Time, Time_Now or Time_copy (each hands the
// caller a new record) and released with free_Time (or its `free` slot), which
// answers null. The text answered by Time_getTextual is borrowed: valid while
// the record lives.
#ifndef CORVANE_CORE_TIME_H
#define CORVANE_CORE_TIME_H

#include <ctime>

namespace corvane {
namespace core {
namespace base {

// Contract: `copy` and `Now` hand the caller a new record; `free` releases one
// and answers null; `getTextual` lends the record's text.
typedef struct _ITime {
    void* (*free)(void* self);                     // releases text and record; null
    _ITime* (*copy)(const _ITime* self);           // new record, same instant
    _ITime* (*Now)();                              // new record of the present
    const char* (*getTextual)(const _ITime* self); // borrowed
    ::std::time_t (*getSecondsSinceEpoch)(const _ITime* self);

    ::std::time_t secondsSinceEpoch; // the system's time value
    char* textual;                   // local time, e.g. "Thu Nov 24 18:22:48 1986"; owned
} ITime;

// New record for the given seconds since the epoch; null on failure.
ITime* new_Time(::std::time_t secondsSinceEpoch);

// New record of the present instant; null on failure.
ITime* Time_Now();

// New record of the same instant; null on failure.
ITime* Time_copy(const ITime* self);

// Releases the record and its text; answers null. Null is ignored.
ITime* free_Time(ITime* self);

const char* Time_getTextual(const ITime* self);
::std::time_t Time_getSecondsSinceEpoch(const ITime* self);

} // namespace base
} // namespace core
} // namespace corvane

#endif
