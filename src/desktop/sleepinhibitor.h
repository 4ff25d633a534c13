#pragma once

#include "logindinhibition.h"
#include "platform/callback.h"
#include "sessioninhibition.h"

#include <QDBusConnection>

namespace kirvano {

// Keeps the PC awake while the board has work: an untouched PC is put to
// sleep by the desktop after some minutes, and a sleeping board counts
// nothing and calls nobody. One hold on the session bus (the desktop) and
// one with logind on the system bus; where neither answers, the board runs
// as before and the log says so once. It also tells when the PC wakes up.
class SleepInhibitor
{
public:
    SleepInhibitor(const QDBusConnection &sessionBus, const QDBusConnection &systemBus);

    // Asks for the hold, or lets go of it; nothing when nothing changes.
    void setHeld(bool held);

    // Raised as the PC wakes up from a suspend (logind tells it).
    Callback<void()> onWokeUp;

private:
    SessionInhibition m_session;
    LogindInhibition m_logind;
};

} // namespace kirvano
