#pragma once

#include "platform/callback.h"

#include <functional>
#include <memory>

class QDBusConnection;

namespace kirvano {

// Keeps the PC awake while the board has work: an untouched PC is put to
// sleep by the desktop after some minutes, and a sleeping board counts
// nothing and calls nobody. One hold on the session bus (the desktop) and
// one with logind on the system bus; where neither answers, the board runs
// as before and the log says so once. It also tells when the PC wakes up.
//
// Nothing talks to a bus before the first hold: a board that has sold
// nothing has no sleep to fear and no wake-up to count, and its first
// window comes up without waiting for the buses.
class SleepInhibitor
{
public:
    // On the desktop's session and system buses.
    SleepInhibitor();
    // On the buses given.
    SleepInhibitor(const QDBusConnection &sessionBus, const QDBusConnection &systemBus);
    ~SleepInhibitor();

    // Asks for the hold, or lets go of it; nothing when nothing changes.
    void setHeld(bool held);

    // Raised as the PC wakes up from a suspend (logind tells it).
    Callback<void()> onWokeUp;

private:
    struct Holds;

    std::function<std::unique_ptr<Holds>()> m_connect;
    std::unique_ptr<Holds> m_holds;
};

} // namespace kirvano
