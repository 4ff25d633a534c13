/*
 * Builds the two D-Bus holds, the desktop session's and logind's, only when a hold is first
 * wanted, through the factory each constructor stores, then hands every later setHeld to both
 * alike; logind's wake-up is passed on through onWokeUp.
 */
#include "sleepinhibitor.h"

#include "logindinhibition.h"
#include "sessioninhibition.h"

#include <QDBusConnection>

namespace kirvano {

namespace {
const QString Reason = QStringLiteral("Postazioni in corso");
}

struct SleepInhibitor::Holds
{
    Holds(const QDBusConnection &sessionBus, const QDBusConnection &systemBus)
        : session(sessionBus, Reason)
        , logind(systemBus, Reason)
    {
    }

    SessionInhibition session;
    LogindInhibition logind;
};

SleepInhibitor::SleepInhibitor()
    : m_connect([] { return std::make_unique<Holds>(QDBusConnection::sessionBus(), QDBusConnection::systemBus()); })
{
}

SleepInhibitor::SleepInhibitor(const QDBusConnection &sessionBus, const QDBusConnection &systemBus)
    : m_connect([sessionBus, systemBus] { return std::make_unique<Holds>(sessionBus, systemBus); })
{
}

SleepInhibitor::~SleepInhibitor() = default;

void SleepInhibitor::setHeld(bool held)
{
    // Until the first hold, a release is dropped: there is nothing built to let go of, and no bus
    // is touched.
    if (!m_holds) {
        if (!held)
            return;
        // logind's wake-up is listened for from here on: before the first
        // hold no station ran, so no wake-up could matter.
        m_holds = m_connect();
        m_holds->logind.onWokeUp([this] { onWokeUp.fire(); });
    }
    m_holds->session.setHeld(held);
    m_holds->logind.setHeld(held);
}

} // namespace kirvano
