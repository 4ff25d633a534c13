#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QStringList>

#include <functional>

namespace kirvano::test {

// A desktop service on a bus: it records the methods it is called with
// and answers Inhibit with what answer() gives, anything else with nothing.
class FakeDesktopService : public QDBusVirtualObject
{
public:
    FakeDesktopService(QDBusConnection bus, const QString &name, const QString &path, std::function<QVariant()> answer);

    void start() { m_bus.registerService(m_name); }
    void stop() { m_bus.unregisterService(m_name); }
    void sendSignal(const QString &interface, const QString &signal, const QVariant &argument);

    QStringList calls;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;
    QString introspect(const QString &) const override { return {}; }

private:
    QDBusConnection m_bus;
    QString m_name;
    QString m_path;
    std::function<QVariant()> m_answer;
};

} // namespace kirvano::test
