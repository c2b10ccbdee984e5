/*
 * Reads the system clock as whole UTC seconds and asks the C library how far local time lies from
 * UTC at a given instant.
 */
#include "platform/host/SystemClock.h"

#include <time.h>

#include <chrono>

namespace borough {

int64_t SystemClock::UtcSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

int64_t SystemClock::UtcOffsetSeconds(int64_t utcSeconds) {
    const time_t t = static_cast<time_t>(utcSeconds);
    struct tm local {};
    // An instant the library cannot convert counts as an offset of zero.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff);
}

}  // namespace borough
