// The hold on two private buses, one as the session bus and one as the
// system bus, with fake services that record what they are asked.

#include "desktop/sleepinhibitor.h"
#include "fakedesktopservice.h"
#include "privatebus.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace kirvano;
using test::FakeDesktopService;

namespace {

class SleepInhibitorTest : public ::testing::Test
{
protected:
    ~SleepInhibitorTest() override
    {
        for (int fd : logindHolds)
            ::close(fd);
    }

    std::unique_ptr<FakeDesktopService> startPortal()
    {
        return std::make_unique<FakeDesktopService>(
            session.connect("portal"), "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
            [] { return QVariant::fromValue(QDBusObjectPath("/org/freedesktop/portal/desktop/request/1_9/k1")); });
    }
    std::unique_ptr<FakeDesktopService> startScreenSaver()
    {
        return std::make_unique<FakeDesktopService>(session.connect("screensaver"), "org.freedesktop.ScreenSaver",
                                                    "/org/freedesktop/ScreenSaver", [] { return QVariant(7u); });
    }
    // logind's hold is a pipe's end: the read end here sees it closed.
    std::unique_ptr<FakeDesktopService> startLogind()
    {
        return std::make_unique<FakeDesktopService>(system.connect("logind"), "org.freedesktop.login1",
                                                    "/org/freedesktop/login1", [this] {
                                                        int ends[2];
                                                        if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
                                                            return QVariant();
                                                        logindHolds.push_back(ends[0]);
                                                        const QDBusUnixFileDescriptor hold(ends[1]);
                                                        ::close(ends[1]);
                                                        return QVariant::fromValue(hold);
                                                    });
    }
    // Answered after all the service sent before: the board has had those answers and signals.
    void settle(test::PrivateBus &bus, const QString &service)
    {
        QDBusPendingCallWatcher ping(bus.connect("board").asyncCall(
            QDBusMessage::createMethodCall(service, "/", "org.freedesktop.DBus.Peer", "Ping")));
        bool answered = false;
        QObject::connect(&ping, &QDBusPendingCallWatcher::finished, &ping, [&] { answered = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 1000));
    }
    bool released(int hold)
    {
        char byte;
        return ::read(hold, &byte, 1) == 0;
    }

    test::PrivateBus session;
    test::PrivateBus system;
    std::vector<int> logindHolds;
};

TEST_F(SleepInhibitorTest, ThePortalAndLogindHoldWhileHeldAndLetGoAfter)
{
    auto portal = startPortal();
    auto screenSaver = startScreenSaver();
    auto logind = startLogind();
    // On the same connections, ahead of the held one: whatever it asked would come first.
    SleepInhibitor idle(session.connect("board"), system.connect("board"));
    SleepInhibitor inhibitor(session.connect("board"), system.connect("board"));
    inhibitor.setHeld(true);
    inhibitor.setHeld(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !portal->calls.isEmpty() && !logindHolds.empty(); }, 1000));
    settle(session, "org.freedesktop.portal.Desktop");
    settle(system, "org.freedesktop.login1");
    EXPECT_FALSE(released(logindHolds[0]));

    inhibitor.setHeld(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal->calls.size() == 2 && released(logindHolds[0]); }, 1000));
    EXPECT_EQ(portal->calls, QStringList({"Inhibit", "Close"}));
    EXPECT_EQ(logind->calls, QStringList({"Inhibit"}));
    EXPECT_TRUE(screenSaver->calls.isEmpty());
}

TEST_F(SleepInhibitorTest, WithoutAPortalTheScreenSaverHolds)
{
    auto screenSaver = startScreenSaver();
    SleepInhibitor inhibitor(session.connect("board"), system.connect("board"));
    inhibitor.setHeld(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenSaver->calls == QStringList({"Inhibit"}); }, 1000));
    inhibitor.setHeld(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenSaver->calls == QStringList({"Inhibit", "UnInhibit"}); }, 1000));
}

TEST_F(SleepInhibitorTest, ServicesThatStartLaterOrRestartAreAskedAgainWhileHeld)
{
    SleepInhibitor inhibitor(session.connect("board"), system.connect("board"));
    inhibitor.setHeld(true);
    auto portal = startPortal();
    auto logind = startLogind();
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal->calls.size() == 1 && logindHolds.size() == 1; }, 2000));

    portal->stop();
    portal->start();
    logind->stop();
    logind->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal->calls.size() == 2 && logindHolds.size() == 2; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return released(logindHolds[0]); }, 1000));
    settle(system, "org.freedesktop.login1");
    EXPECT_FALSE(released(logindHolds[1]));
}

TEST_F(SleepInhibitorTest, TheWakeUpLogindAnnouncesIsTold)
{
    auto logind = startLogind();
    SleepInhibitor inhibitor(session.connect("board"), system.connect("board"));
    int wakeUps = 0;
    inhibitor.onWokeUp([&] { ++wakeUps; });
    settle(system, "org.freedesktop.login1"); // the inhibitor listens by now
    logind->sendSignal("org.freedesktop.login1.Manager", "PrepareForSleep", true);
    settle(system, "org.freedesktop.login1");
    EXPECT_EQ(wakeUps, 0);
    logind->sendSignal("org.freedesktop.login1.Manager", "PrepareForSleep", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wakeUps == 1; }, 1000));
}

} // namespace
