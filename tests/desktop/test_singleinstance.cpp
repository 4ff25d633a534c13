// The lock beside the settings file. Second starts, killed boards and the
// socket are driven with the real program in tests/e2e.

#include "desktop/singleinstance.h"
#include "support/fakes.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kirvano;

namespace {
test::FakeMessageBox noBox;
}

TEST(SingleInstance, ANewSettingsFolderIsMadeOwnerOnly)
{
    const QString folder = test::freshFolder("newfolder") + "/config/kirvano";
    SingleInstance instance(folder + "/config_bmb.dat");
    ASSERT_TRUE(instance.claim(noBox));
    const QFile::Permissions groupAndOthers =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFileInfo(folder).permissions() & groupAndOthers);
    EXPECT_TRUE(QFile::exists(folder + "/config_bmb.dat.lock"));
}

TEST(SingleInstance, AFolderThatCannotHoldTheLockStillLetsTheBoardRun)
{
    // A file where the settings folder should be: nothing can be made in it.
    const QString notAFolder = test::freshFolder("unusable") + "/kirvano";
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SingleInstance instance(notAFolder + "/config_bmb.dat");
    EXPECT_TRUE(instance.claim(noBox));
}

TEST(SingleInstance, TheBoardLetsGoAsItsEventLoopEndsBeforeItShutsDown)
{
    const QString settingsPath = test::freshFolder("shutdown") + "/config_bmb.dat";
    SingleInstance board(settingsPath);
    ASSERT_TRUE(board.claim(noBox));
    ASSERT_FALSE(SingleInstance(settingsPath).claim(noBox));

    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    // The board object is still there, as while the program shuts down: a
    // later start becomes the board.
    EXPECT_TRUE(SingleInstance(settingsPath).claim(noBox));
}

TEST(SingleInstance, ALockOfAnotherMachineIsTakenOverOnlyWhenTheOperatorSaysSo)
{
    const QString settingsPath = QFileInfo(test::freshFolder("elsewhere")).canonicalFilePath() + "/config_bmb.dat";
    QFile lock(settingsPath + ".lock");
    // This Qt's own lock, as the same board would have left it on another PC.
    QList<QByteArray> lines;
    {
        QLockFile own(lock.fileName());
        ASSERT_TRUE(own.tryLock(0) && lock.open(QIODevice::ReadOnly));
        lines = lock.readAll().split('\n');
        lock.close();
    }
    ASSERT_GT(lines.size(), 3);
    lines[2] = "cassa-vecchia";
    lines[3].fill('f'); // its machine id, when this Qt writes one
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(lines.join('\n'));
    lock.close();

    test::FakeMessageBox box;
    box.answerNext(MessageAnswer::No);
    EXPECT_FALSE(SingleInstance(settingsPath).claim(box));
    ASSERT_EQ(box.count(), 1);
    EXPECT_TRUE(box.shown[0].is(MessageButtons::YesNo, MessageIcon::Question));
    EXPECT_TRUE(box.shown[0].prompt.contains("risulta aperto sul PC «cassa-vecchia»"))
        << box.shown[0].prompt.toStdString();
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readAll(), lines.join('\n'));
    lock.close();

    box.answerNext(MessageAnswer::Yes);
    SingleInstance board(settingsPath);
    EXPECT_TRUE(board.claim(box));
    // Now this machine's lock: a later start here is refused without a question.
    EXPECT_FALSE(SingleInstance(settingsPath).claim(box));
    EXPECT_EQ(box.count(), 2);
}

TEST(SingleInstance, SilentConnectionsAreDroppedAndOnlyAFewAreServedAtOnce)
{
    SingleInstance board(test::freshFolder("flood") + "/config_bmb.dat", 600000);
    ASSERT_TRUE(board.claim(noBox));
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    for (int i = 0; i <= SingleInstance::MostConnectionsAtOnce; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(board.socketName());
        ASSERT_TRUE(silent.back()->waitForConnected(5000));
    }
    const auto dropped = [](const QLocalSocket &s) {
        return QTest::qWaitFor([&s] { return s.state() == QLocalSocket::UnconnectedState; }, 30000);
    };
    ASSERT_TRUE(dropped(*silent.back()));
    silent.pop_back();
    for (const auto &served : silent)
        EXPECT_EQ(served->state(), QLocalSocket::ConnectedState);

    SingleInstance quick(test::freshFolder("silence") + "/config_bmb.dat", 100);
    ASSERT_TRUE(quick.claim(noBox));
    QLocalSocket mute;
    mute.connectToServer(quick.socketName());
    ASSERT_TRUE(mute.waitForConnected(5000));
    EXPECT_TRUE(dropped(mute));
}
