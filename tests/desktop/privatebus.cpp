/*
 * Runs a dbus-daemon of its own for a test, with a session-type config written to the private
 * environment's folder. The config listens under /tmp and allows any send, name ownership and
 * eavesdropping. Connections are named by the caller's name plus the bus address, and all are
 * dropped before the daemon is killed.
 */
#include "privatebus.h"

#include "support/testenv.h"

#include <QFile>

#include <csignal>
#include <sys/prctl.h>

namespace kirvano::test {

PrivateBus::PrivateBus()
{
    const QString config = setUpPrivateEnvironment() + QStringLiteral("/private-bus.conf");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
                   "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                   "</busconfig>");
    file.close();
    // Gone with the test program, even one that crashes.
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                                                   QStringLiteral("--config-file=") + config});
    // The daemon's first printed line is its address; after 10 s without one the address stays
    // empty.
    if (m_daemon.waitForReadyRead(10000))
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
}

PrivateBus::~PrivateBus()
{
    for (const QString &name : m_connections)
        QDBusConnection::disconnectFromBus(name);
    m_daemon.kill();
    m_daemon.waitForFinished();
}

QDBusConnection PrivateBus::connect(const QString &name)
{
    m_connections << name + m_address;
    return QDBusConnection::connectToBus(m_address, m_connections.last());
}

} // namespace kirvano::test
