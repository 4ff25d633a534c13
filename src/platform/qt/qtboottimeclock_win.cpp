#include "qtboottimeclock.h"

#include <windows.h>

namespace kirvano {

// GetTickCount64 goes on while the PC sleeps or hibernates, as CLOCK_BOOTTIME
// does on Linux; its steps of 10-16 ms are far below the board's second.
qint64 QtBootTimeClock::bootTime() const
{
    return qint64(GetTickCount64());
}

} // namespace kirvano
