#pragma once

#include "logonce.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

namespace kirvano {

// Asks the desktop on the session bus to keep the PC from idling and
// suspending, through the first of its interfaces that answers: the
// desktop portal, GNOME's session manager, the screen saver. A service
// that appears later, or restarts, is asked again while the hold is
// wanted. Every call is asynchronous.
class SessionInhibition : public QObject
{
public:
    SessionInhibition(const QDBusConnection &bus, const QString &reason);
    ~SessionInhibition() override;

    void setHeld(bool held);

private:
    enum class Service { Portal, GnomeSession, ScreenSaver, None };

    void ask(Service service);
    void answered(Service service, QDBusPendingCallWatcher *call);
    void letGo();
    void ownerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);

    QDBusConnection m_bus;
    QString m_reason;
    LogOnce m_log;
    bool m_held = false;
    // A call is on its way: at most one at a time.
    bool m_asking = false;
    // A service appeared while a call was on its way.
    bool m_askAgain = false;
    Service m_holder = Service::None;
    QString m_portalRequest;
    uint m_cookie = 0;
};

} // namespace kirvano
