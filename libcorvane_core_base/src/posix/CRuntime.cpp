// CRuntime: sleeping, the platform half of the core runtime.
#include <corvane.core/CRuntime.h>

#include <unistd.h>

namespace corvane {
namespace core {
namespace base {

unsigned int CRuntime_SleepForSeconds(unsigned int seconds) {
    return ::sleep(seconds);
}

int CRuntime_SleepForMicroseconds(unsigned int microseconds) {
    return ::usleep(static_cast<useconds_t>(microseconds));
}

} // namespace base
} // namespace core
} // namespace corvane
