#pragma once

#include "platform/clock.h"

#include <QtGlobal>

#include <functional>
#include <vector>

namespace kirvano::test {

class FakeTimer;

// Virtual time for fake timers. advance() fires due timers in deadline
// order (ties in creation order), so an hour of station time runs in
// microseconds. A timer never fires again while its own handler runs, and
// the ticks it misses meanwhile are lost, as with Qt's timers; a nested
// advance() (a message box left open while time passes) keeps delivering
// the other timers' ticks.
//
// now() is the monotonic clock the timers count on, which stands still
// during a suspend; bootTime() goes on. A timer's tick due during a
// suspend comes late by the suspend's length, as with Qt's timers.
class VirtualClock : public IClock
{
public:
    qint64 now() const { return m_now; }
    qint64 bootTime() const override { return m_now + m_suspended; }

    // The system sleeps for `ms`: nothing fires, only bootTime() moves.
    void suspend(qint64 ms) { m_suspended += ms; }

    void advance(qint64 ms);
    void advanceTo(qint64 time);

    // Runs `call` when the loop next gets control back: after the handler
    // that is running now (or at the next advance()).
    void post(std::function<void()> call) { m_posted.push_back(std::move(call)); }

    void add(FakeTimer *timer) { m_timers.push_back(timer); }
    void remove(FakeTimer *timer);

private:
    FakeTimer *nextDue(qint64 limit) const;
    void runPosted();

    qint64 m_now = 0;
    qint64 m_suspended = 0;
    std::vector<FakeTimer *> m_timers;
    std::vector<std::function<void()>> m_posted;
};

} // namespace kirvano::test
