#pragma once

#include "logonce.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <optional>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace kirvano {

// Asks the desktop on the session bus to keep the PC from idling and
// suspending, through the first of its interfaces whose hold is confirmed:
// GNOME's session manager, the desktop portal, the screen saver. A hold is
// believed only when the desktop confirmed it: the portal's Response, and
// on GNOME the session manager's inhibited actions read back, since its
// portal back-end answers before the session manager may refuse. A refused
// or unconfirmed hold goes on to the next interface; whatever was asked is
// let go together. A service that appears later, or restarts, is asked
// again while the hold is wanted. Every call is asynchronous.
class SessionInhibition : public QObject
{
    Q_OBJECT

public:
    SessionInhibition(const QDBusConnection &bus, const QString &reason);
    ~SessionInhibition() override;

    void setHeld(bool held);

    // How long the portal may take to say whether it holds.
    static constexpr int PortalResponseLimitMs = 10000;

private slots:
    void portalResponded(uint response, const QVariantMap &results, const QDBusMessage &signal);

private:
    enum class Service { GnomeSession, Portal, ScreenSaver, None };
    // What the chain of calls waits for.
    enum class Waiting { Nothing, Answer, PortalResponse, ReadBack };

    void askFirst();
    void ask(Service service);
    void answered(Service service, QDBusPendingCallWatcher *call);
    void readBack(Service service);
    void settle(Service service, bool confirmed, const QString &how);
    void letGo();
    void forget(Service service);
    void ownerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);
    QString portalRequestPath() const;
    void listenToPortalRequest(bool listen);

    QDBusConnection m_bus;
    QString m_reason;
    LogOnce m_log;
    bool m_held = false;
    Waiting m_waiting = Waiting::Nothing;
    // A service appeared while a chain of calls was on its way.
    bool m_askAgain = false;
    Service m_holder = Service::None;
    // Every hold asked for, confirmed or not: all are let go together.
    QString m_portalRequest;
    std::optional<uint> m_gnomeCookie;
    std::optional<uint> m_screenSaverCookie;
    // Each request to the portal gets a token of its own, naming its request object.
    uint m_portalTokens = 0;
    // Counts the rounds of calls given up: a late read-back of one is ignored.
    uint m_rounds = 0;
    QTimer m_portalLimit;
};

} // namespace kirvano
