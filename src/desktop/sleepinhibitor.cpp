#include "sleepinhibitor.h"

namespace kirvano {

namespace {
const QString Reason = QStringLiteral("Postazioni in corso");
}

SleepInhibitor::SleepInhibitor(const QDBusConnection &sessionBus, const QDBusConnection &systemBus)
    : m_session(sessionBus, Reason)
    , m_logind(systemBus, Reason)
{
    m_logind.onWokeUp([this] { onWokeUp.fire(); });
}

void SleepInhibitor::setHeld(bool held)
{
    m_session.setHeld(held);
    m_logind.setHeld(held);
}

} // namespace kirvano
