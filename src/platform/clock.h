#pragma once

#include <QtGlobal>

namespace kirvano {

// A clock that goes on while the system is suspended, unlike the monotonic
// clock the timers count on: the distance between two readings is the
// time that truly passed.
class IClock
{
public:
    virtual ~IClock() = default;

    // Milliseconds since a fixed point in the past.
    virtual qint64 bootTime() const = 0;
};

} // namespace kirvano
