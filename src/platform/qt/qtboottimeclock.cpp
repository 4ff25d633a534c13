/*
 * Reads CLOCK_BOOTTIME and converts its seconds and nanoseconds to whole milliseconds.
 */
#include "qtboottimeclock.h"

#include <time.h>

namespace kirvano {

qint64 QtBootTimeClock::bootTime() const
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace kirvano
