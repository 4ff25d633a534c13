/*
 * Asks desktop services on the session bus to keep the PC from suspending and idling: GNOME's
 * session manager first, then the inhibit portal, then the screen saver, stopping at the first
 * whose hold is confirmed. ask sends Inhibit asynchronously; answered stores the cookie or portal
 * request and moves to the next service on error, otherwise confirmation comes through the
 * portal's Response signal and readBack. settle records m_holder or asks the next service, and
 * Service::None ends the round. letGo releases whatever is held, and ownerChanged drops the holds
 * of services that left and asks again. m_waiting, m_rounds and m_askAgain stop late answers from
 * acting on an abandoned round.
 */
#include "sessioninhibition.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace kirvano {

namespace {
const QString GnomeSessionName = QStringLiteral("org.gnome.SessionManager");
const QString PortalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString ScreenSaverName = QStringLiteral("org.freedesktop.ScreenSaver");
const QString GnomeSessionPath = QStringLiteral("/org/gnome/SessionManager");
const QString ScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// The portal's and the session manager's flags.
constexpr uint Suspend = 4;
// Suspend | Idle is 12 for GNOME and the portal; the screen saver's Inhibit takes no flags.
constexpr uint Idle = 8;

// The services' names, in the order they are asked.
const QStringList ServiceNames{GnomeSessionName, PortalName, ScreenSaverName};

// Indexed by a Service cast to int; QStringList::value gives an empty string for an index outside
// the list.
QString serviceName(int service)
{
    return ServiceNames.value(service);
}
} // namespace

SessionInhibition::SessionInhibition(const QDBusConnection &bus, const QString &reason)
    : m_bus(bus)
    , m_reason(reason)
    , m_log(QStringLiteral("sleep inhibition"))
{
    // The portal's Response must arrive within PortalResponseLimitMs; on timeout the portal counts
    // as not confirming and the next service is asked.
    m_portalLimit.setTimerType(Qt::PreciseTimer);
    m_portalLimit.setSingleShot(true);
    m_portalLimit.setInterval(PortalResponseLimitMs);
    connect(&m_portalLimit, &QTimer::timeout, this,
            [this] { settle(Service::Portal, false, QStringLiteral("no response")); });
    if (!m_bus.isConnected()) {
        m_log.info(QStringLiteral("no session bus; the desktop may put the PC to sleep while stations run"));
        return;
    }
    // The watcher is built for the portal, then setWatchedServices widens it to all three names,
    // so ownerChanged receives the name to map back to a service.
    auto *watcher = new QDBusServiceWatcher(PortalName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    watcher->setWatchedServices(ServiceNames);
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
    else if (m_waiting == Waiting::Nothing && m_holder == Service::None)
        askFirst();
}

void SessionInhibition::askFirst()
{
    // What an earlier round asked for without a confirmation goes first.
    letGo();
    // Clearing m_askAgain ties any owner change noticed from now on to this new round.
    m_askAgain = false;
    ask(Service::GnomeSession);
}

QString SessionInhibition::portalRequestPath() const
{
    // Where the portal puts a request: the caller's unique name without
    // its colon and with its dots as underscores, then the caller's token.
    const QString sender = m_bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    // For a unique name :1.42 and token 3 this gives .../request/1_42/kirvano3, the path that
    // matches the handle_token kirvano3 sent in ask.
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/kirvano%2").arg(sender).arg(m_portalTokens);
}

void SessionInhibition::listenToPortalRequest(bool listen)
{
    const QString signal = QStringLiteral("Response");
    // One slot signature serves both connect and disconnect, so a later disconnect matches the
    // earlier connect exactly.
    const char *slot = SLOT(portalResponded(uint, QVariantMap, QDBusMessage));
    if (listen)
        m_bus.connect(PortalName, m_portalRequest, RequestInterface, signal, this, slot);
    else
        m_bus.disconnect(PortalName, m_portalRequest, RequestInterface, signal, this, slot);
}

void SessionInhibition::ask(Service service)
{
    QDBusMessage call;
    switch (service) {
    case Service::GnomeSession:
        call = QDBusMessage::createMethodCall(GnomeSessionName, GnomeSessionPath, GnomeSessionName,
                                              QStringLiteral("Inhibit"));
        call << QStringLiteral("kirvano") << 0u << m_reason << (Suspend | Idle);
        break;
    case Service::Portal: {
        // Each portal attempt gets a fresh token, so a Response left over from an earlier request
        // carries a different path and is ignored.
        ++m_portalTokens;
        // Listening before asking: the Response may follow the answer at once.
        m_portalRequest = portalRequestPath();
        listenToPortalRequest(true);
        call =
            QDBusMessage::createMethodCall(PortalName, QStringLiteral("/org/freedesktop/portal/desktop"),
                                           QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
        call << QString() << (Suspend | Idle)
             << QVariantMap{{QStringLiteral("reason"), m_reason},
                            {QStringLiteral("handle_token"), QStringLiteral("kirvano%1").arg(m_portalTokens)}};
        break;
    }
    case Service::ScreenSaver:
        call = QDBusMessage::createMethodCall(ScreenSaverName, ScreenSaverPath, ScreenSaverName,
                                              QStringLiteral("Inhibit"));
        call << QStringLiteral("Kirvano") << m_reason;
        break;
    case Service::None:
        m_waiting = Waiting::Nothing;
        // The list is used up: if a service came or went meanwhile, the round starts again from
        // the top; otherwise the PC stays without a hold.
        if (m_askAgain && m_held)
            askFirst();
        else
            m_log.info(QStringLiteral("no desktop service keeps the PC awake; it may sleep while stations run"));
        return;
    }
    m_waiting = Waiting::Answer;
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
        // A portal older than the request tokens names the request itself.
        if (!reply.isError() && reply.value().path() != m_portalRequest) {
            forget(Service::Portal);
            m_portalRequest = reply.value().path();
            listenToPortalRequest(true);
        }
    } else {
        const QDBusPendingReply<uint> reply = *call;
        error = reply.error();
        if (!reply.isError())
            (service == Service::GnomeSession ? m_gnomeCookie : m_screenSaverCookie) = reply.value();
    }
    if (error.isValid()) {
        if (service == Service::Portal)
            forget(Service::Portal);
        m_log.info(QStringLiteral("%1 does not keep the PC awake (%2)")
                       .arg(serviceName(static_cast<int>(service)), error.name()));
        // While the hold is wanted, a refusal moves on to the next Service value; otherwise the
        // round simply stops waiting.
        if (m_held)
            ask(static_cast<Service>(static_cast<int>(service) + 1));
        else
            m_waiting = Waiting::Nothing;
        return;
    }
    // A grant that arrives after the hold was dropped is released at once through letGo.
    if (!m_held) {
        m_waiting = Waiting::Nothing;
        letGo();
    } else if (service == Service::Portal) {
        // A portal grant only opens a request; the hold exists once Response reports 0, and it is
        // waited for at most for the portal limit.
        m_waiting = Waiting::PortalResponse;
        m_portalLimit.start();
    } else {
        readBack(service);
    }
}

void SessionInhibition::portalResponded(uint response, const QVariantMap &, const QDBusMessage &signal)
{
    // A Response for another request, or one outside the wait (for example after a timeout or
    // letGo), is dropped.
    if (m_waiting != Waiting::PortalResponse || signal.path() != m_portalRequest)
        return;
    m_portalLimit.stop();
    if (response == 0) {
        readBack(Service::Portal);
        return;
    }
    // Any answer but 0 ends the request without a hold.
    forget(Service::Portal);
    settle(Service::Portal, false, QStringLiteral("response %1").arg(response));
}

void SessionInhibition::readBack(Service service)
{
    // GNOME's session manager says what it really holds. Without one, the
    // service's own answer stands; nothing is started to ask.
    QDBusMessage get = QDBusMessage::createMethodCall(
        GnomeSessionName, GnomeSessionPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << GnomeSessionName << QStringLiteral("InhibitedActions");
    // Because the session manager is not started, ServiceUnknown or NameHasNoOwner shows that
    // there is none, and the grant then counts as confirmed.
    get.setAutoStartService(false);
    m_waiting = Waiting::ReadBack;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, service, round = m_rounds](QDBusPendingCallWatcher *call) {
                call->deleteLater();
                // Let go meanwhile: nothing left to confirm.
                if (m_waiting != Waiting::ReadBack || round != m_rounds)
                    return;
                const QDBusPendingReply<QDBusVariant> reply = *call;
                const QString error = reply.error().name();
                if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
                    || error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
                    settle(service, true, QStringLiteral("granted"));
                } else if (reply.isError()) {
                    settle(service, false, QStringLiteral("inhibited actions unreadable: %1").arg(error));
                } else {
                    // The screen saver promises idle only.
                    const uint wanted = service == Service::ScreenSaver ? Idle : Suspend | Idle;
                    const uint actions = reply.value().variant().toUInt();
                    settle(service, (actions & wanted) == wanted, QStringLiteral("inhibited actions %1").arg(actions));
                }
            });
}

void SessionInhibition::settle(Service service, bool confirmed, const QString &how)
{
    const QString name = serviceName(static_cast<int>(service));
    // A service came or went meanwhile, perhaps with this hold: once more from the top.
    if (confirmed && m_askAgain) {
        askFirst();
        return;
    }
    if (confirmed) {
        m_waiting = Waiting::Nothing;
        m_holder = service;
        m_log.info(QStringLiteral("%1 keeps the PC awake while stations run (%2)").arg(name, how));
        return;
    }
    m_log.info(QStringLiteral("%1 does not confirm the hold (%2)").arg(name, how));
    // Kept to be let go with the rest: a late grant is given back too.
    ask(static_cast<Service>(static_cast<int>(service) + 1));
}

void SessionInhibition::letGo()
{
    // Close and Uninhibit are sent without waiting for replies, and the local state is forgotten
    // at once.
    if (!m_portalRequest.isEmpty()) {
        m_bus.send(
            QDBusMessage::createMethodCall(PortalName, m_portalRequest, RequestInterface, QStringLiteral("Close")));
        forget(Service::Portal);
    }
    if (m_gnomeCookie) {
        m_bus.send(QDBusMessage::createMethodCall(GnomeSessionName, GnomeSessionPath, GnomeSessionName,
                                                  QStringLiteral("Uninhibit"))
                   << *m_gnomeCookie);
        forget(Service::GnomeSession);
    }
    if (m_screenSaverCookie) {
        m_bus.send(QDBusMessage::createMethodCall(ScreenSaverName, ScreenSaverPath, ScreenSaverName,
                                                  QStringLiteral("UnInhibit"))
                   << *m_screenSaverCookie);
        forget(Service::ScreenSaver);
    }
    // A call still on its way is given back when its answer comes; a
    // response or a read-back no longer matters.
    if (m_waiting == Waiting::PortalResponse || m_waiting == Waiting::ReadBack) {
        m_waiting = Waiting::Nothing;
        ++m_rounds;
    }
}

void SessionInhibition::forget(Service service)
{
    switch (service) {
    case Service::GnomeSession:
        m_gnomeCookie.reset();
        break;
    case Service::Portal:
        // Forgetting the portal also stops its time limit and its Response listening, along with
        // clearing the path.
        m_portalLimit.stop();
        listenToPortalRequest(false);
        m_portalRequest.clear();
        break;
    case Service::ScreenSaver:
        m_screenSaverCookie.reset();
        break;
    case Service::None:
        return;
    }
    // Forgetting the service that held the hold leaves no holder, so setHeld and ownerChanged will
    // ask again.
    if (m_holder == service)
        m_holder = Service::None;
}

void SessionInhibition::ownerChanged(const QString &name, const QString &oldOwner, const QString &newOwner)
{
    // A service that went away took its hold with it.
    if (!oldOwner.isEmpty())
        forget(static_cast<Service>(ServiceNames.indexOf(name)));
    // Nothing is asked when no hold is wanted, or when a service left while another one still
    // holds.
    if (!m_held || (newOwner.isEmpty() && m_holder != Service::None))
        return;
    // During a call the change is only noted, for settle or Service::None to restart the round;
    // with a holder in place, a newly arrived service is not asked.
    if (m_waiting != Waiting::Nothing)
        m_askAgain = true;
    else if (m_holder == Service::None)
        askFirst();
}

} // namespace kirvano
