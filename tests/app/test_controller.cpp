/*
 * Drives MainController through MainHarness on a virtual clock, with a real settings file and fake
 * windows, message boxes and media player. The tests pin the start-up order: settings read,
 * defaults written and reported on a bad or missing file, splash for 2 s, Timerlogo once at 5 s.
 * They also cover the modal About and Options windows, the save-then-ask close request, counting
 * and alarms with zero-minute settings, a failed save reported while the program goes on, and the
 * board commands.
 */
#include "support/mainharness.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kirvano;
using namespace kirvano::test;

namespace {

constexpr qint64 Minute = 60000;
// Five CRLF lines in the order the report shows them: minutes A, minutes B, counter A, counter B,
// then the line the report masks as the password.
const QByteArray Defaults("1\r\n1\r\n0\r\n0\r\n4826\r\n");

struct ControllerTest : public ::testing::Test
{
    MainHarness h{QStringLiteral("controller")};
    MainController &main = *h.main;

    // Start-up and hand-off with a valid settings file.
    void startRunning(const QByteArray &settings = Defaults)
    {
        h.writeSettings(settings);
        main.startUp();
        h.clock.advance(2000);
    }
};

} // namespace

TEST_F(ControllerTest, MissingSettingsShowTheMessageThenWriteDefaults)
{
    // Starts true so the check below also fails if the responder is never called.
    bool splashAtMessage = true;
    h.messages.responder = [&](const FakeMessageBox::Shown &) {
        splashAtMessage = h.windows.splash != nullptr;
        return MessageAnswer::Ok;
    };
    main.startUp();
    ASSERT_EQ(h.messages.count(), 1);
    EXPECT_EQ(h.messages.shown[0].prompt,
              "Problemi durante il caricamente della configurazione.\r\nImpostazioni di default.");
    EXPECT_TRUE(h.messages.shown[0].is(MessageButtons::Ok, MessageIcon::Critical));
    EXPECT_EQ(h.messages.shown[0].title, "Kirvano");
    EXPECT_FALSE(splashAtMessage); // the message comes before any window
    EXPECT_EQ(h.settingsBytes(), Defaults);
    EXPECT_EQ(h.reportBytes(), QByteArray("Tempo Gruppo A = 1\r\nTempo Gruppo B = 1\r\nContatore    A = 0\r\n"
                                          "Contatore    B = 0\r\nOption Password= ****\r\n"));
    EXPECT_EQ(main.settings(), Settings::defaults());
}

TEST_F(ControllerTest, ShortOrEmptyMinutesFilesAreReplacedByDefaults)
{
    // One file with only four lines and one with an empty first line; both are rejected.
    for (const QByteArray &bad : {QByteArray("7\r\n8\r\n9\r\n10\r\n"), QByteArray("\r\n8\r\n9\r\n10\r\npw\r\n")}) {
        // A fresh harness per case, so messages and the file do not carry over.
        MainHarness fresh(QStringLiteral("bad"));
        fresh.writeSettings(bad);
        fresh.main->startUp();
        EXPECT_EQ(fresh.messages.count(), 1);
        EXPECT_EQ(fresh.main->settings(), Settings::defaults());
        EXPECT_EQ(fresh.settingsBytes(), Defaults);
    }
}

TEST_F(ControllerTest, ValidSettingsAreTakenAsReadWithoutAMessage)
{
    // An empty fifth line is accepted, and the values are kept as the text read.
    h.writeSettings("15\r\n20\r\n7\r\n8\r\n\r\n");
    main.startUp();
    EXPECT_EQ(h.messages.count(), 0);
    EXPECT_EQ(main.settings(), (Settings{"15", "20", "7", "8", ""}));
}

TEST_F(ControllerTest, SplashHandsOverAfterTwoSecondsAndTimerlogoFiresOnce)
{
    h.writeSettings(Defaults);
    main.startUp();
    ASSERT_TRUE(h.windows.splash);
    EXPECT_TRUE(h.windows.splash->isVisible());
    EXPECT_FALSE(h.mainWindow.isVisible());
    EXPECT_FALSE(h.mainWindow.isEnabled());
    // The play timer runs from start-up, while every station timer stays off until a sale.
    EXPECT_TRUE(h.playTimer.isEnabled());
    for (int n = 1; n <= 32; ++n)
        EXPECT_FALSE(h.stationTimer(n).isEnabled());

    // The hand-off happens exactly at 2000 ms, not a millisecond before.
    h.clock.advance(1999);
    EXPECT_FALSE(h.mainWindow.isVisible());
    h.clock.advance(1);
    EXPECT_TRUE(h.mainWindow.isVisible());
    EXPECT_TRUE(h.mainWindow.isEnabled());
    EXPECT_TRUE(h.windows.splash->closed());
    EXPECT_EQ(main.splash(), nullptr);

    // At 5000 ms Timerlogo ticks once and disables itself; a further minute brings no second tick.
    h.clock.advance(3000);
    EXPECT_EQ(h.handOffTimer.ticks(), 1);
    EXPECT_FALSE(h.handOffTimer.isEnabled());
    h.clock.advance(60000);
    EXPECT_EQ(h.handOffTimer.ticks(), 1);
    EXPECT_EQ(h.windows.splashesMade, 1);
    EXPECT_EQ(h.windows.splashTimer->ticks(), 1);
}

TEST_F(ControllerTest, DialogOpenedBeforeTimerlogoIsOverruledByIt)
{
    // About is opened at 2 s, before Timerlogo, which enables the main window again while About
    // stays visible.
    startRunning();
    main.openAbout();
    EXPECT_FALSE(h.mainWindow.isEnabled());
    h.clock.advance(3000); // Timerlogo at 5 s
    EXPECT_TRUE(h.mainWindow.isEnabled());
    EXPECT_TRUE(h.windows.about->isVisible());

    // A second About in that interval keeps one about window and disables again.
    main.openAbout();
    EXPECT_EQ(h.windows.aboutsMade, 1);
    EXPECT_FALSE(h.mainWindow.isEnabled());
    h.windows.about->close();
    EXPECT_TRUE(h.mainWindow.isEnabled());
    EXPECT_EQ(main.aboutWindow(), nullptr);
}

TEST_F(ControllerTest, AboutDisablesTheMainWindowUntilItCloses)
{
    startRunning();
    h.clock.advance(5000);
    main.openAbout();
    FakeWindow *about = h.windows.about;
    EXPECT_FALSE(h.mainWindow.isEnabled());
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->isEnabled());
    // Closing About shows the main window again even after it was hidden, and enables it.
    h.mainWindow.hide();
    about->close();
    EXPECT_TRUE(h.mainWindow.isEnabled());
    EXPECT_TRUE(h.mainWindow.isVisible());
    main.openAbout();
    EXPECT_EQ(h.windows.aboutsMade, 2); // every opening is fresh
    EXPECT_NE(h.windows.about, about);
}

TEST_F(ControllerTest, OptionShowsTheDialogOverTheMainWindowUntilItCloses)
{
    startRunning();
    h.clock.advance(5000);
    const QByteArray before = h.settingsBytes();
    main.openOptions();
    FakeWindow *options = h.windows.options;
    ASSERT_TRUE(options);
    EXPECT_EQ(main.optionsDialog(), options);
    EXPECT_TRUE(options->isVisible());
    EXPECT_TRUE(options->isEnabled());
    EXPECT_FALSE(h.mainWindow.isEnabled());

    options->close();
    EXPECT_TRUE(h.mainWindow.isEnabled());
    EXPECT_EQ(main.optionsDialog(), nullptr);
    EXPECT_EQ(h.settingsBytes(), before); // closing saves nothing

    main.openOptions();
    EXPECT_EQ(h.windows.optionsMade, 2); // every opening is a new dialog
    EXPECT_NE(h.windows.options, options);
}

TEST_F(ControllerTest, OptionAgainWhileTheDialogIsOpenShowsTheSameOne)
{
    startRunning();
    main.openOptions();
    h.clock.advance(3000); // Timerlogo gives the main window its input back
    ASSERT_TRUE(h.mainWindow.isEnabled());
    main.openOptions();
    EXPECT_EQ(h.windows.optionsMade, 1);
    EXPECT_EQ(h.windows.options->showCount, 2); // showing fills it again
    EXPECT_FALSE(h.mainWindow.isEnabled());
}

TEST_F(ControllerTest, CloseRequestSavesClosesTheOtherWindowsThenAsks)
{
    startRunning();
    main.openAbout();
    h.windows.about->close();
    h.clock.advance(5000);
    main.openOptions();
    ASSERT_TRUE(main.optionsDialog());
    EXPECT_FALSE(h.mainWindow.isEnabled());
    // Station 1 is sold while Options is open; at 12 s arming ends and a run of 1 minute begins.
    // The in-memory counter is then overwritten with 41 to show the save made before the question.
    h.start(1).click();
    h.clock.advance(5000); // a run starts while the dialog is open
    main.settings().counterA = "41";

    QByteArray fileAtQuestion;
    bool optionsGoneAtQuestion = false;
    h.messages.responder = [&](const FakeMessageBox::Shown &s) {
        EXPECT_EQ(s.prompt, "Attenzione vuoi uscire?");
        EXPECT_TRUE(s.is(MessageButtons::YesNo, MessageIcon::Question));
        fileAtQuestion = h.settingsBytes();
        optionsGoneAtQuestion = main.optionsDialog() == nullptr && h.windows.options->closed();
        h.clock.advance(Minute); // stations go on while the question is open
        return MessageAnswer::No;
    };
    h.mainWindow.close();
    EXPECT_FALSE(h.mainWindow.closed());
    // The settings were saved before the question, with 41 as counter A.
    EXPECT_EQ(fileAtQuestion, QByteArray("1\r\n1\r\n41\r\n0\r\n4826\r\n"));
    EXPECT_TRUE(optionsGoneAtQuestion);
    EXPECT_TRUE(h.mainWindow.isEnabled()); // the dialog's close gave the input back
    // One unit of 1 minute: the minute that passed during the question brings elapsed to 1, which
    // reaches the booked 1 and expires the station.
    EXPECT_EQ(h.colour(1), led::Red);      // the station ran on

    // Yes to the exit question closes the main window.
    h.messages.answerAlways(MessageAnswer::Yes);
    main.requestExit();
    EXPECT_TRUE(h.mainWindow.closed());
}

TEST_F(ControllerTest, EarlyCloseRequestAnsweredNoLeavesTimerlogoToShowTheWindow)
{
    h.writeSettings(Defaults);
    main.startUp();
    h.clock.advance(1000);
    // The close request at 1 s closes the splash but, answered No, leaves the main window hidden
    // until Timerlogo shows it at 5000 ms (1000 + 3999 + 1).
    h.mainWindow.close(); // the system asks, within the splash phase
    EXPECT_TRUE(h.windows.splash->closed());
    EXPECT_FALSE(h.mainWindow.closed());
    h.clock.advance(3999);
    EXPECT_FALSE(h.mainWindow.isVisible());
    h.clock.advance(1);
    EXPECT_TRUE(h.mainWindow.isVisible());
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(ControllerTest, SettingsWithZeroMinutesExpireAtTheFirstTickAndSaveTheUnitAtOnce)
{
    // Minutes A are 0 and counter A is 5.
    startRunning("0\r\n1\r\n5\r\n0\r\n4826\r\n");
    h.start(1).click();
    // The caption is booked minutes over elapsed minutes: 1 unit times 0 minutes, then 0 elapsed.
    EXPECT_EQ(h.start(1).caption(), "0/0");
    h.clock.advance(4999);
    EXPECT_EQ(h.colour(1), led::Green);
    h.clock.advance(1);
    EXPECT_EQ(h.colour(1), led::Red);
    // Counter A becomes 5 + 1 = 6 and is written at the same tick, along with the report.
    EXPECT_EQ(h.settingsBytes(), QByteArray("0\r\n1\r\n6\r\n0\r\n4826\r\n"));
    EXPECT_TRUE(h.reportBytes().contains("Contatore    A = 6\r\n"));

    // Heard within one sweep, then every 5310 ms until acknowledged.
    h.clock.advance(5310 * 3);
    ASSERT_GE(h.mediaPlayer.plays.size(), 3u);
    EXPECT_EQ(h.mediaPlayer.plays[0].path, h.folder + "/app/suoni_timer/1.wav");
    // 7000 ms is the 2 s start-up plus the 5 s arming.
    EXPECT_LE(h.mediaPlayer.plays[0].at, 7000 + 320);
    EXPECT_EQ(h.mediaPlayer.plays[1].at - h.mediaPlayer.plays[0].at, 5310);
    h.start(1).click();
    // Acknowledging the alarm clears the station's slot, so the next minute brings no play.
    const size_t heard = h.mediaPlayer.plays.size();
    h.clock.advance(Minute);
    EXPECT_EQ(h.mediaPlayer.plays.size(), heard);
}

TEST_F(ControllerTest, FailedSaveIsReportedOnceAndTheProgramGoesOn)
{
    startRunning("0\r\n0\r\n0\r\n0\r\n4826\r\n");
    // Root ignores permission bits: a folder in the file's place blocks it.
    QFile::remove(h.settingsPath());
    QDir().mkpath(h.settingsPath());

    // Stations 1 and 2 expire on the same tick at 7 s, both adding to counter A; the failed save
    // is reported only once.
    h.start(1).click();
    h.start(2).click();
    h.clock.advance(5000);
    ASSERT_EQ(h.messages.count(), 1);
    EXPECT_TRUE(h.messages.shown[0].is(MessageButtons::Ok, MessageIcon::Critical));
    EXPECT_EQ(h.messages.shown[0].title, "Kirvano");
    EXPECT_TRUE(h.messages.shown[0].prompt.contains("config_bmb.dat"));
    EXPECT_EQ(main.settings().counterA, "2"); // kept in memory
    EXPECT_EQ(h.colour(1), led::Red);
    EXPECT_EQ(h.colour(2), led::Red);

    // The close request tells the failure again, then still asks.
    h.messages.answerAlways(MessageAnswer::No);
    // The close request retries the save, reports its failure again and then asks; No keeps the
    // program running.
    h.mainWindow.close();
    ASSERT_EQ(h.messages.count(), 3);
    EXPECT_TRUE(h.messages.shown[1].prompt.contains("config_bmb.dat"));
    EXPECT_EQ(h.messages.prompts().back(), "Attenzione vuoi uscire?");

    // Once the disk is writable again the next save succeeds, and a later
    // failure is reported again.
    QDir(h.settingsPath()).removeRecursively();
    // Two units on station 3 raise counter A from 2 to 4, saved once the disk is writable again.
    h.start(3).click();
    h.start(3).click();
    h.clock.advance(5000);
    EXPECT_EQ(h.settingsBytes(), QByteArray("0\r\n0\r\n4\r\n0\r\n4826\r\n"));
    QFile::remove(h.settingsPath());
    QDir().mkpath(h.settingsPath());
    // A direct save on the blocked file returns false and reports the failure as a fourth message.
    EXPECT_FALSE(main.saveSettings());
    EXPECT_EQ(h.messages.count(), 4);
}

TEST_F(ControllerTest, UnwritableFolderAtStartKeepsTheDefaultsInMemory)
{
    // With a folder in the file's place, both the load and the writing of the defaults fail. That
    // gives two messages, with the defaults kept in memory, and the window is still shown at 2 s.
    QDir().mkpath(h.settingsPath()); // neither readable nor writable as a file
    main.startUp();
    ASSERT_EQ(h.messages.count(), 2);
    EXPECT_TRUE(h.messages.shown[0].prompt.startsWith("Problemi durante"));
    EXPECT_TRUE(h.messages.shown[1].prompt.contains("config_bmb.dat"));
    EXPECT_EQ(main.settings(), Settings::defaults());
    h.clock.advance(2000);
    EXPECT_TRUE(h.mainWindow.isVisible());
}

TEST_F(ControllerTest, StopAllAndClearCallReachTheBoard)
{
    // Minutes A are 0 and minutes B 1, so at 7 s station 3 has expired and station 20 is running.
    startRunning("0\r\n1\r\n0\r\n0\r\n4826\r\n");
    h.start(3).click();
    h.start(20).click();
    h.clock.advance(5000);
    EXPECT_EQ(h.colour(3), led::Red);
    // clearCalls resets only the expired station 3.
    main.clearCalls();
    EXPECT_EQ(h.colour(3), led::Green);
    EXPECT_EQ(h.colour(20), led::Yellow);
    main.stopAll();
    EXPECT_EQ(h.colour(20), led::Green);
    // Resetting does not take back a counted unit: counter B keeps the 1 from station 20's run.
    EXPECT_EQ(main.settings().counterB, "1");
}
