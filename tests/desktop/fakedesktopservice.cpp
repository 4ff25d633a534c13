/*
 * Stands in for a desktop service. It answers on a bus at its path and every sub-path, and takes
 * its bus name at construction. It records the member name of each call and replies: Inhibit with
 * answer()'s value, anything else with an empty reply.
 */
#include "fakedesktopservice.h"

#include <QDBusMessage>

namespace kirvano::test {

FakeDesktopService::FakeDesktopService(QDBusConnection bus, const QString &name, const QString &path,
                                       std::function<QVariant()> answer)
    : m_bus(bus)
    , m_name(name)
    , m_path(path)
    , m_answer(std::move(answer))
{
    // Sub-paths too: the portal's request objects live below its own.
    m_bus.registerVirtualObject(path, this, QDBusConnection::SubPath);
    start();
}

void FakeDesktopService::sendSignal(const QString &interface, const QString &signal, const QVariant &argument)
{
    m_bus.send(QDBusMessage::createSignal(m_path, interface, signal) << argument);
}

bool FakeDesktopService::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    calls << message.member();
    // Every call is answered on the connection it came in on, so a caller waiting for a reply
    // always gets one.
    connection.send(message.member() == QLatin1String("Inhibit") ? message.createReply(m_answer())
                                                                 : message.createReply());
    return true;
}

} // namespace kirvano::test
