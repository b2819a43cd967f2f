// Time: a calendar instant and its local-time text, through the system's
// reentrant ctime_r.
#include <corvane.core/Time.h>

#include <cstddef>
#include <cstring>

#include <corvane.core/CRuntime.h>
#include <corvane.core/CharString.h>

namespace corvane {
namespace core {
namespace base {

static_assert(offsetof(ITime, free) == 0, "free must open the time record");

namespace {

void* freeTimeRecord(void* self) {
    return free_Time(static_cast<ITime*>(self));
}

// New text: the local time of the seconds without ctime's final line feed.
// ctime_r needs 26 bytes; the 64 blanks leave room for any year it can print.
// A time the system cannot convert gives the empty text.
char* newTextualTime(::std::time_t seconds) {
    char* textual = new_CharString_format_args("%64s", "");
    if (!textual) {
        return nullptr;
    }
    if (!::ctime_r(&seconds, textual)) {
        textual[0] = '\0';
    }
    ::std::size_t length = ::std::strlen(textual);
    if (length > 0 && textual[length - 1] == '\n') {
        textual[length - 1] = '\0';
    }
    return textual;
}

} // namespace

ITime* new_Time(::std::time_t secondsSinceEpoch) {
    ITime* self = static_cast<ITime*>(CRuntime_calloc(1, sizeof(ITime)));
    if (!self) {
        return nullptr;
    }
    self->free = freeTimeRecord;                            // text and record
    self->copy = Time_copy;                                 // new record, same instant
    self->Now = Time_Now;                                   // new record of the present
    self->getTextual = Time_getTextual;                     // lends the local-time text
    self->getSecondsSinceEpoch = Time_getSecondsSinceEpoch; // the stored instant
    self->secondsSinceEpoch = secondsSinceEpoch;
    self->textual = newTextualTime(secondsSinceEpoch);
    if (!self->textual) {
        return free_Time(self);
    }
    return self;
}

ITime* Time_Now() {
    return new_Time(::std::time(nullptr));
}

ITime* Time_copy(const ITime* self) {
    return new_Time(self->secondsSinceEpoch);
}

ITime* free_Time(ITime* self) {
    if (self) {
        free_CharString(self->textual);
        CRuntime_free(self);
    }
    return nullptr;
}

const char* Time_getTextual(const ITime* self) {
    return self->textual;
}

::std::time_t Time_getSecondsSinceEpoch(const ITime* self) {
    return self->secondsSinceEpoch;
}

} // namespace base
} // namespace core
} // namespace corvane
