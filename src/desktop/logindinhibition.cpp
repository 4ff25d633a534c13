/*
 * Keeps a logind sleep-and-idle inhibitor while setHeld(true) is in force, and reports wake-ups.
 * setHeld records the wish and either drops the held descriptor or starts ask, which sends Inhibit
 * asynchronously; the answer is kept only if the hold is still wanted. A watcher on logind's bus
 * name drops the descriptor when the owner goes and asks again when a new owner comes, only
 * marking m_askAgain if a call is already on its way. PrepareForSleep with false raises onWokeUp.
 */
#include "logindinhibition.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace kirvano {

namespace {
const QString LogindName = QStringLiteral("org.freedesktop.login1");
const QString LogindPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

LogindInhibition::LogindInhibition(const QDBusConnection &bus, const QString &reason)
    : m_bus(bus)
    , m_reason(reason)
    , m_log(QStringLiteral("logind"))
{
    if (!m_bus.isConnected()) {
        m_log.info(QStringLiteral("no system bus; a suspend is neither blocked nor announced"));
        return;
    }
    m_bus.connect(LogindName, LogindPath, ManagerInterface, QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
    auto *watcher = new QDBusServiceWatcher(LogindName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &oldOwner, const QString &newOwner) {
                ownerChanged(oldOwner, newOwner);
            });
}

void LogindInhibition::setHeld(bool held)
{
    // A repeated value or a disconnected bus changes nothing; m_held then keeps its old value.
    if (held == m_held || !m_bus.isConnected())
        return;
    m_held = held;
    // Closing the descriptor lets go; a call on its way is given back when its answer comes.
    if (!held)
        m_hold = QDBusUnixFileDescriptor();
    else if (!m_asking && !m_hold.isValid())
        ask();
}

void LogindInhibition::ask()
{
    // Inhibit hands its hold back as a file descriptor, so without descriptor passing there is
    // nothing to keep and nothing is asked.
    if (!(m_bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing)) {
        m_log.info(QStringLiteral("the system bus passes no file descriptors; sleep is not blocked"));
        return;
    }
    m_asking = true;
    m_askAgain = false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(LogindName, LogindPath, ManagerInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:idle") << QStringLiteral("Kirvano") << m_reason << QStringLiteral("block");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        m_asking = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
        if (reply.isError()) {
            m_log.info(QStringLiteral("sleep is not blocked (%1)").arg(reply.error().name()));
            // After a failure, ask is called again only when logind changed owner during the call;
            // otherwise the refusal stands until the next owner change.
            if (m_held && m_askAgain)
                ask();
        } else if (m_held) {
            m_hold = reply.value();
            m_log.info(QStringLiteral("sleep is blocked while stations run"));
        }
    });
}

void LogindInhibition::ownerChanged(const QString &oldOwner, const QString &newOwner)
{
    // The hold was logind's; a new logind is asked afresh.
    if (!oldOwner.isEmpty())
        m_hold = QDBusUnixFileDescriptor();
    if (!m_held || newOwner.isEmpty())
        return;
    if (m_asking)
        m_askAgain = true;
    else
        ask();
}

void LogindInhibition::prepareForSleep(bool start)
{
    // A true start means a suspend is about to begin; only its end, false, is passed on.
    if (!start)
        onWokeUp.fire();
}

} // namespace kirvano
