#pragma once

#include "logonce.h"
#include "platform/callback.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

namespace kirvano {

// Asks logind on the system bus to block sleep and idle: the hold lasts
// while the descriptor it gives stays open. Also tells when the PC wakes
// up from a suspend. A logind that restarts is asked again while the hold
// is wanted. Every call is asynchronous.
class LogindInhibition : public QObject
{
    Q_OBJECT

public:
    LogindInhibition(const QDBusConnection &bus, const QString &reason);

    void setHeld(bool held);

    // Raised as the PC wakes up from a suspend.
    Callback<void()> onWokeUp;

private slots:
    void prepareForSleep(bool start);

private:
    void ask();
    void ownerChanged(const QString &oldOwner, const QString &newOwner);

    QDBusConnection m_bus;
    QString m_reason;
    LogOnce m_log;
    bool m_held = false;
    bool m_asking = false;
    // logind (re)started while a call was on its way.
    bool m_askAgain = false;
    QDBusUnixFileDescriptor m_hold;
};

} // namespace kirvano
