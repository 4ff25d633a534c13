// wmp1 with no sound server at all: silent, and the program runs on.

#include "platform/qt/qtmediaplayer.h"

#include "logcapture.h"
#include "loopwatch.h"
#include "stationsounds.h"

#include "support/testenv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace kirvano;
using namespace kirvano::test;

namespace {

// PromptMs bounds each timed call made from the test thread; StallMs bounds the longest gap
// between event-loop ticks that LoopWatch reports.
constexpr qint64 PromptMs = 500;
constexpr qint64 StallMs = 500;

} // namespace

TEST(QtMediaPlayerNoServer, PlaysNothingAndHoldsNothingUp)
{
    // A server address where none listens, set before the first player is made.
    qputenv("PULSE_SERVER", ("unix:" + freshFolder(QStringLiteral("no-server")) + "/native").toLocal8Bit());
    // Made before the player, so its gap and tick counts cover the player's whole life.
    LoopWatch loop;
    // The sound is known to exist, so any silence comes from the missing server and not from a
    // missing file.
    ASSERT_TRUE(QFile::exists(stationSound(1))) << stationSound(1).toStdString();

    QElapsedTimer took;
    took.start();
    auto player = std::make_unique<QtMediaPlayer>();
    EXPECT_LT(took.elapsed(), PromptMs) << "creating the player held up the event loop";

    // 20000 bytes of 'Z' carry no audio header, so the file exists but cannot be decoded.
    const QString garbage = freshFolder(QStringLiteral("garbage")) + QStringLiteral("/3.wav");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(20000, 'Z'));
    file.close();

    // Good files, the same again, unplayable and missing ones in between.
    const QStringList paths = {stationSound(1),
                               stationSound(1),
                               garbage,
                               stationSound(4),
                               garbage,
                               garbage,
                               QStringLiteral("/nonexistent/suoni_timer/2.wav"),
                               stationSound(32)};
    // Each play is timed on its own, and the 400 ms wait lets the player work on one path before
    // the next arrives.
    for (const QString &path : paths) {
        took.restart();
        player->play(path);
        EXPECT_LT(took.elapsed(), PromptMs) << "setURL(" << path.toStdString() << ") held up the event loop";
        QTest::qWait(400);
    }
    QTest::qWait(1000);
    // Both checks cover the whole run: construction, the eight plays and the final second.
    EXPECT_LT(loop.longestGap(), StallMs);
    EXPECT_GT(loop.ticks(), 100) << "the event loop stopped running";

    took.restart();
    // Destroying the player is timed as well.
    player.reset();
    EXPECT_LT(took.elapsed(), PromptMs) << "the player hung on its way out";
}

TEST(QtMediaPlayerNoServer, StuckPlayerIsLeftBehindAndTheProgramRunsOn)
{
    qputenv("PULSE_SERVER", ("unix:" + freshFolder(QStringLiteral("no-server-2")) + "/native").toLocal8Bit());
    LoopWatch loop;
    QtMediaPlayer player;
    // Kept to tell it apart from the worker that replaces it.
    QObject *firstPlayer = player.worker();
    ASSERT_TRUE(firstPlayer);

    // Hold the player's thread as a deadlock inside the media framework would.
    QMetaObject::invokeMethod(
        firstPlayer, [] { QThread::msleep(QtMediaPlayer::StuckAfterMs + 1500); }, Qt::QueuedConnection);
    QElapsedTimer took;
    took.start();
    player.play(stationSound(1));
    EXPECT_LT(took.elapsed(), PromptMs);
    // Already stuck past StuckAfterMs, yet nothing is abandoned until the next play.
    QTest::qWait(QtMediaPlayer::StuckAfterMs + 200);
    EXPECT_EQ(player.abandonedPlayers(), 0);

    took.restart();
    player.play(stationSound(2)); // the first player has been stuck too long
    EXPECT_LT(took.elapsed(), PromptMs);
    EXPECT_EQ(player.abandonedPlayers(), 1);
    ASSERT_TRUE(player.worker());
    // The new worker is another object and keeps the volume of 0.82.
    EXPECT_NE(player.worker(), firstPlayer);
    EXPECT_FLOAT_EQ(player.volume(), 0.82f);
    QTest::qWait(300);
    EXPECT_LT(loop.longestGap(), StallMs);
}

TEST(QtMediaPlayerNoServer, UnplayableFileIsLoggedOnceUntilItChanges)
{
    qputenv("PULSE_SERVER", ("unix:" + freshFolder(QStringLiteral("no-server-3")) + "/native").toLocal8Bit());
    const QString dir = freshFolder(QStringLiteral("log-once"));
    const QString missing = dir + QStringLiteral("/suoni_timer/1.wav");
    const QString garbage = dir + QStringLiteral("/2.wav");
    // WriteOnly truncates, and the lambda is true only when every byte was written.
    const auto writeGarbage = [&garbage](int bytes) {
        QFile file(garbage);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'Z')) == bytes;
    };
    ASSERT_TRUE(writeGarbage(20000));

    LogCapture log;
    QtMediaPlayer player;
    // The empty call blocks until the worker has handled all that was queued before it, play
    // included; this needs the worker on another thread than the caller.
    const auto sweep = [&player](const QString &path) {
        player.play(path);
        // Returns once the player has dealt with it.
        const auto nothing = [] {};
        QMetaObject::invokeMethod(player.worker(), nothing, Qt::BlockingQueuedConnection);
    };
    // Eight plays in all, yet each path must be logged only once.
    for (int round = 0; round < 4; ++round) {
        sweep(missing);
        sweep(garbage);
    }
    EXPECT_EQ(log.lines().filter(missing).size(), 1);
    EXPECT_EQ(log.lines().filter(garbage).size(), 1);

    // Rewritten, still no sound: told once more.
    ASSERT_TRUE(writeGarbage(30000));
    sweep(garbage);
    sweep(garbage);
    EXPECT_EQ(log.lines().filter(garbage).size(), 2);
}
