#pragma once

#include "platform/clock.h"

namespace kirvano {

// IClock on the kernel's CLOCK_BOOTTIME: monotonic, and counting suspends.
class QtBootTimeClock : public IClock
{
public:
    qint64 bootTime() const override;
};

} // namespace kirvano
