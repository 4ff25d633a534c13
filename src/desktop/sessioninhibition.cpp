#include "sessioninhibition.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace kirvano {

namespace {
const QString PortalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString GnomeSessionName = QStringLiteral("org.gnome.SessionManager");
const QString ScreenSaverName = QStringLiteral("org.freedesktop.ScreenSaver");
const QString GnomeSessionPath = QStringLiteral("/org/gnome/SessionManager");
const QString ScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
// The portal's and the session manager's flags: suspend | idle.
constexpr uint SuspendAndIdle = 4 | 8;

// The services' names, in the order they are asked.
QString serviceName(int service)
{
    return QStringList{PortalName, GnomeSessionName, ScreenSaverName}.value(service);
}
} // namespace

SessionInhibition::SessionInhibition(const QDBusConnection &bus, const QString &reason)
    : m_bus(bus)
    , m_reason(reason)
    , m_log(QStringLiteral("sleep inhibition"))
{
    if (!m_bus.isConnected()) {
        m_log.info(QStringLiteral("no session bus; the desktop may put the PC to sleep while stations run"));
        return;
    }
    auto *watcher = new QDBusServiceWatcher(PortalName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    watcher->setWatchedServices({PortalName, GnomeSessionName, ScreenSaverName});
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &SessionInhibition::ownerChanged);
}

SessionInhibition::~SessionInhibition()
{
    letGo();
}

void SessionInhibition::setHeld(bool held)
{
    if (held == m_held || !m_bus.isConnected())
        return;
    m_held = held;
    // A call on its way is given back when its answer comes.
    if (!held)
        letGo();
    else if (!m_asking && m_holder == Service::None)
        ask(Service::Portal);
}

void SessionInhibition::ask(Service service)
{
    if (service == Service::Portal)
        m_askAgain = false;
    QDBusMessage call;
    switch (service) {
    case Service::Portal:
        call =
            QDBusMessage::createMethodCall(PortalName, QStringLiteral("/org/freedesktop/portal/desktop"),
                                           QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
        call << QString() << SuspendAndIdle << QVariantMap{{QStringLiteral("reason"), m_reason}};
        break;
    case Service::GnomeSession:
        call = QDBusMessage::createMethodCall(GnomeSessionName, GnomeSessionPath, GnomeSessionName,
                                              QStringLiteral("Inhibit"));
        call << QStringLiteral("kirvano") << 0u << m_reason << SuspendAndIdle;
        break;
    case Service::ScreenSaver:
        call = QDBusMessage::createMethodCall(ScreenSaverName, ScreenSaverPath, ScreenSaverName,
                                              QStringLiteral("Inhibit"));
        call << QStringLiteral("Kirvano") << m_reason;
        break;
    case Service::None:
        m_asking = false;
        if (m_askAgain && m_held)
            ask(Service::Portal);
        else
            m_log.info(QStringLiteral("no desktop service keeps the PC awake; it may sleep while stations run"));
        return;
    }
    m_asking = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, service](QDBusPendingCallWatcher *call) { answered(service, call); });
}

void SessionInhibition::answered(Service service, QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    QDBusError error;
    if (service == Service::Portal) {
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        error = reply.error();
        if (!reply.isError())
            m_portalRequest = reply.value().path();
    } else {
        const QDBusPendingReply<uint> reply = *call;
        error = reply.error();
        if (!reply.isError())
            m_cookie = reply.value();
    }
    const QString name = serviceName(static_cast<int>(service));
    if (error.isValid()) {
        m_log.info(QStringLiteral("%1 does not keep the PC awake (%2)").arg(name, error.name()));
        if (m_held)
            ask(static_cast<Service>(static_cast<int>(service) + 1));
        else
            m_asking = false;
        return;
    }
    m_asking = false;
    m_holder = service;
    m_log.info(QStringLiteral("%1 keeps the PC awake while stations run").arg(name));
    if (!m_held)
        letGo();
}

void SessionInhibition::letGo()
{
    QDBusMessage release;
    switch (m_holder) {
    case Service::Portal:
        release = QDBusMessage::createMethodCall(
            PortalName, m_portalRequest, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close"));
        break;
    case Service::GnomeSession:
        release = QDBusMessage::createMethodCall(GnomeSessionName, GnomeSessionPath, GnomeSessionName,
                                                 QStringLiteral("Uninhibit"));
        release << m_cookie;
        break;
    case Service::ScreenSaver:
        release = QDBusMessage::createMethodCall(ScreenSaverName, ScreenSaverPath, ScreenSaverName,
                                                 QStringLiteral("UnInhibit"));
        release << m_cookie;
        break;
    case Service::None:
        return;
    }
    m_holder = Service::None;
    m_bus.send(release);
}

void SessionInhibition::ownerChanged(const QString &name, const QString &oldOwner, const QString &newOwner)
{
    // A service that went away took its hold with it.
    if (!oldOwner.isEmpty() && name == serviceName(static_cast<int>(m_holder)))
        m_holder = Service::None;
    if (!m_held || (newOwner.isEmpty() && m_holder != Service::None))
        return;
    if (m_asking)
        m_askAgain = true;
    else if (m_holder == Service::None)
        ask(Service::Portal);
}

} // namespace kirvano
