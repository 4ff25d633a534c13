#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>

namespace kirvano::test {

// A D-Bus daemon of the test's own, with no services to start on demand;
// it ends with the object, and the connections made to it with it.
class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();

    // A connection of the test's own; the same name gives the same connection.
    QDBusConnection connect(const QString &name);

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

} // namespace kirvano::test
