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

#include <algorithm>

#ifdef Q_OS_WIN
#include <aclapi.h>
#include <windows.h>
#endif

using namespace kirvano;

namespace {
test::FakeMessageBox noBox;

// Whether no account but the folder's owner (and the system) may open it.
bool ownerOnly(const QString &folder)
{
#ifdef Q_OS_WIN
    // Read from the access list itself: QFileInfo::permissions() goes by the
    // read-only flag, and even with qt_ntfs_permission_lookup Wine has it
    // report every right for every account.
    PSID owner = nullptr;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(folder).utf16()), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr, &acl, nullptr,
                              &descriptor)
        != ERROR_SUCCESS)
        return false;
    bool only = acl != nullptr; // no list at all lets everyone in
    for (DWORD i = 0; only && i < acl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE *ace = nullptr;
        only = GetAce(acl, i, reinterpret_cast<void **>(&ace))
               && (ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE || EqualSid(&ace->SidStart, owner)
                   || IsWellKnownSid(&ace->SidStart, WinLocalSystemSid));
    }
    LocalFree(descriptor);
    return only;
#else
    const QFile::Permissions groupAndOthers =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return !(QFileInfo(folder).permissions() & groupAndOthers);
#endif
}
} // namespace

TEST(SingleInstance, ANewSettingsFolderIsMadeOwnerOnly)
{
    const QString folder = test::freshFolder("newfolder") + "/config/kirvano";
    SingleInstance instance(folder + "/config_bmb.dat");
    ASSERT_TRUE(instance.claim(noBox));
    EXPECT_TRUE(ownerOnly(folder));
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
    QList<QByteArray> lines;
    { // This Qt's own lock, made another PC's: its host name and machine id.
        QLockFile own(lock.fileName());
        ASSERT_TRUE(own.tryLock(0) && lock.open(QIODevice::ReadOnly));
        lines = lock.readAll().split('\n');
        lock.close();
    }
    lines[2] = "cassa-vecchia";
    lines[3].fill('f');
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly) && lock.write(lines.join('\n')) > 0);
    lock.close();

    test::FakeMessageBox box;
    box.answerNext(MessageAnswer::No);
    EXPECT_FALSE(SingleInstance(settingsPath).claim(box));
    box.answerNext(MessageAnswer::Yes);
    EXPECT_TRUE(SingleInstance(settingsPath).claim(box));
    ASSERT_EQ(box.count(), 2);
    EXPECT_TRUE(box.shown[0].prompt.contains("risulta aperto sul PC «cassa-vecchia»"))
        << box.shown[0].prompt.toStdString();
}

TEST(SingleInstance, ALockNamingThisVeryProcessIsADeadBoards)
{
    // A board that died left its pid, which the system has given to us.
    const QString settingsPath = test::freshFolder("samepid") + "/config_bmb.dat";
    QByteArray left;
    {
        QLockFile own(settingsPath + ".lock");
        QFile lock(own.fileName());
        ASSERT_TRUE(own.tryLock(0) && lock.open(QIODevice::ReadOnly));
        left = lock.readAll();
    }
    QFile lock(settingsPath + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly) && lock.write(left) == left.size());
    lock.close();
    test::FakeMessageBox box;
    EXPECT_TRUE(SingleInstance(settingsPath).claim(box));
    EXPECT_EQ(box.count(), 0);
}

TEST(SingleInstance, SilentConnectionsAreDroppedAndOnlyAFewAreServedAtOnce)
{
    SingleInstance board(test::freshFolder("flood") + "/config_bmb.dat", 600000);
    SingleInstance quick(test::freshFolder("silence") + "/config_bmb.dat", 100);
    ASSERT_TRUE(board.claim(noBox) && quick.claim(noBox));
    std::vector<std::unique_ptr<QLocalSocket>> silent(SingleInstance::MostConnectionsAtOnce + 2);
    for (auto &s : silent) {
        s = std::make_unique<QLocalSocket>();
        s->connectToServer(&s == &silent.back() ? quick.socketName() : board.socketName());
        ASSERT_TRUE(s->waitForConnected(5000));
    }
    const auto dropped = [](const auto &s) {
        return QTest::qWaitFor([&s] { return s->state() == QLocalSocket::UnconnectedState; }, 30000);
    };
    EXPECT_TRUE(dropped(silent.back()));    // after its time
    EXPECT_TRUE(dropped(silent.end()[-2])); // one too many, at once
    EXPECT_EQ(std::count_if(silent.begin(), silent.end(),
                            [](const auto &s) { return s->state() == QLocalSocket::ConnectedState; }),
              SingleInstance::MostConnectionsAtOnce);
}
