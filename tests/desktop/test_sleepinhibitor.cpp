// The hold on private session and system buses, with fake services that record what they are asked.

#include "desktop/sleepinhibitor.h"
#include "platform/logcapture.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace kirvano;

namespace {

// A D-Bus daemon of the test's own that starts no services on demand.
struct PrivateBus
{
    PrivateBus()
    {
        QFile config(test::setUpPrivateEnvironment() + "/bus.conf");
        if (config.open(QIODevice::WriteOnly))
            config.write(R"(<busconfig><listen>unix:tmpdir=/tmp</listen><policy context="default"><allow own="*"/>)"
                         R"(<allow send_destination="*"/><allow receive_sender="*"/></policy></busconfig>)");
        config.close();
        daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }); // gone even after a crash
        daemon.start("dbus-daemon", {"--nofork", "--print-address", "--config-file=" + config.fileName()});
        if (daemon.waitForReadyRead(10000))
            address = QString::fromUtf8(daemon.readLine().trimmed());
    }
    ~PrivateBus()
    {
        daemon.kill();
        daemon.waitForFinished();
    }
    // The same name gives the same connection.
    QDBusConnection connect(const QString &name) { return QDBusConnection::connectToBus(address, name + address); }
    QProcess daemon;
    QString address;
};

// A desktop service: records the methods called, answers Inhibit with
// answer() and a property's Get with property.
struct FakeService : QDBusVirtualObject
{
    FakeService(PrivateBus &on, const char *name, const char *path, std::function<QVariant()> answer)
        : bus(on.connect(name))
        , name(name)
        , answer(std::move(answer))
    {
        bus.registerVirtualObject(path, this, QDBusConnection::SubPath); // the portal's requests too
        bus.registerService(name);
    }
    bool handleMessage(const QDBusMessage &call, const QDBusConnection &connection) override
    {
        calls << call.member();
        if (call.member() == "Get")
            return connection.send(call.createReply(QVariant::fromValue(QDBusVariant(property))));
        return connection.send(call.member() == "Inhibit" ? call.createReply(answer()) : call.createReply());
    }
    QString introspect(const QString &) const override { return {}; }
    void emitSleep(bool start)
    {
        bus.send(
            QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep")
            << start);
    }
    QDBusConnection bus;
    QString name;
    std::function<QVariant()> answer;
    QStringList calls;
    QVariant property;
};

// The desktop portal: its request is named by the caller and the token,
// and answers with a Response after the reply, as the real one does.
struct FakePortal : FakeService
{
    FakePortal(PrivateBus &on, uint response)
        : FakeService(on, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", {})
        , response(response)
    {
    }
    bool handleMessage(const QDBusMessage &call, const QDBusConnection &connection) override
    {
        if (call.member() != "Inhibit")
            return FakeService::handleMessage(call, connection);
        calls << call.member();
        const QString token = qdbus_cast<QVariantMap>(call.arguments().at(2)).value("handle_token").toString();
        const QString request =
            "/org/freedesktop/portal/desktop/request/" + call.service().mid(1).replace('.', '_') + '/' + token;
        connection.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        return connection.send(QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response")
                               << response << QVariantMap());
    }
    uint response;
};

class SleepInhibitorTest : public ::testing::Test
{
protected:
    // A pipe's write end; its read end, kept here (to the test program's end), sees it closed.
    QVariant logindHold()
    {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        logindHolds.push_back(ends[0]);
        const QDBusUnixFileDescriptor hold(ends[1]);
        ::close(ends[1]);
        return QVariant::fromValue(hold);
    }
    bool released(int hold)
    {
        char byte;
        return ::read(hold, &byte, 1) == 0;
    }
    // Answered after all the service sent before: the board has had it by then.
    void settle(PrivateBus &bus, const QString &service)
    {
        bus.connect("board").call(QDBusMessage::createMethodCall(service, "/", "org.freedesktop.DBus.Peer", "Ping"));
        QCoreApplication::sendPostedEvents();
    }

    PrivateBus session, system;
    std::vector<int> logindHolds;
};

TEST_F(SleepInhibitorTest, ThePortalAndLogindHoldWhileHeldLetGoAfterAndLogindTellsTheWakeUp)
{
    FakePortal portal(session, 0);
    FakeService screenSaver(session, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", [] { return 7u; });
    FakeService logind(system, "org.freedesktop.login1", "/org/freedesktop/login1", [this] { return logindHold(); });
    // On the same connections, ahead of the held one: whatever it asked would come first.
    SleepInhibitor idle(session.connect("board"), system.connect("board"));
    SleepInhibitor inhibitor(session.connect("board"), system.connect("board"));
    inhibitor.setHeld(true);
    inhibitor.setHeld(true);
    test::LogCapture log;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !portal.calls.isEmpty() && !logindHolds.empty(); }, 1000));
    // Without GNOME's session manager the portal's grant is the proof.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("Desktop keeps the PC awake"); }, 1000));
    settle(session, portal.name);
    settle(system, logind.name);
    EXPECT_FALSE(released(logindHolds[0]));

    inhibitor.setHeld(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.calls.size() == 2 && released(logindHolds[0]); }, 1000));
    EXPECT_EQ(portal.calls, QStringList({"Inhibit", "Close"}));
    EXPECT_EQ(logind.calls, QStringList({"Inhibit"}));
    EXPECT_TRUE(screenSaver.calls.isEmpty());

    int wakeUps = 0;
    inhibitor.onWokeUp([&] { ++wakeUps; });
    logind.emitSleep(true);
    settle(system, logind.name);
    EXPECT_EQ(wakeUps, 0);
    logind.emitSleep(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wakeUps == 1; }, 1000));
}

TEST_F(SleepInhibitorTest, AHoldCountsOnlyWhenTheDesktopConfirmsItAndAllAreLetGoTogether)
{
    // GNOME's session manager grants but holds nothing; the portal refuses.
    FakeService gnome(session, "org.gnome.SessionManager", "/org/gnome/SessionManager", [] { return 5u; });
    gnome.property = 0u;
    FakePortal portal(session, 2);
    FakeService screenSaver(session, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", [] { return 7u; });
    test::LogCapture log;
    SleepInhibitor inhibitor(session.connect("board"), system.connect("board"));
    inhibitor.setHeld(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("no desktop service keeps the PC awake"); }, 2000));
    EXPECT_EQ(gnome.calls, QStringList({"Inhibit", "Get", "Get"}));
    EXPECT_EQ(portal.calls, QStringList({"Inhibit"}));
    EXPECT_EQ(screenSaver.calls, QStringList({"Inhibit"}));
    EXPECT_TRUE(log.contains("org.freedesktop.portal.Desktop does not confirm the hold (response 2)"));

    // The unconfirmed holds are given back; the portal's request had ended.
    inhibitor.setHeld(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenSaver.calls.size() == 2 && gnome.calls.size() == 4; }, 1000));
    EXPECT_EQ(gnome.calls.last(), "Uninhibit");
    EXPECT_EQ(screenSaver.calls.last(), "UnInhibit");

    // Once GNOME holds suspend and idle, nothing else is asked.
    gnome.property = 12u;
    inhibitor.setHeld(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return log.contains(
                "org.gnome.SessionManager keeps the PC awake while stations run (inhibited actions 12)");
        },
        1000));
    settle(session, portal.name);
    EXPECT_EQ(portal.calls.size(), 1);
    EXPECT_EQ(screenSaver.calls.size(), 2);
}

TEST_F(SleepInhibitorTest, ServicesThatStartLaterOrRestartAreAskedAgainWhileHeld)
{
    SleepInhibitor inhibitor(session.connect("board"), system.connect("board"));
    inhibitor.setHeld(true);
    FakeService screenSaver(session, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                            [] { return 7u; }); // no portal
    FakeService logind(system, "org.freedesktop.login1", "/org/freedesktop/login1", [this] { return logindHold(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenSaver.calls.size() == 1 && logindHolds.size() == 1; }, 2000));

    screenSaver.bus.unregisterService(screenSaver.name);
    screenSaver.bus.registerService(screenSaver.name);
    logind.bus.unregisterService(logind.name);
    logind.bus.registerService(logind.name);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screenSaver.calls.size() == 2 && logindHolds.size() == 2 && released(logindHolds[0]); }, 2000))
        << screenSaver.calls.join(",").toStdString() << " " << logindHolds.size();
    inhibitor.setHeld(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenSaver.calls.endsWith("UnInhibit") && released(logindHolds[1]); }));
}

} // namespace
