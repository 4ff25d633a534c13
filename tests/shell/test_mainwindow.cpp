/*
 * Drives the real MainWindow that Program builds, with a settings file holding the defaults, so
 * both groups count one minute per unit and both counters start at zero. The fixture makes a fresh
 * Program for each test. Tests that need a shown, enabled window call bringUp, which runs the
 * controller's start-up and splash hand-off at once. Tests check the window as drawn: names,
 * geometry, fonts, stacking and tab order of the 32 stations in two group frames, plus the menus
 * and the timers made at creation. The rest click START buttons, press shortcuts, answer message
 * boxes and read accessibility text, and on Linux check that the sound's threads end with the
 * Program.
 */
#include "shell/mainwindow.h"

#include "app/maincontroller.h"
#include "main/program.h"

#include "platform/qt/qtmediaplayer.h"
#include "platform/qt/qttimer.h"
#include "shell/ledshape.h"
#include "station/station.h"
#include "support/guitest.h"
#include "support/testenv.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kirvano;

namespace {

class MainWindowTest : public ::testing::Test
{
protected:
    // The settings file is written before Program is built, so its start-up reads 1, 1, 0, 0,
    // 4826.
    MainWindowTest()
    {
        folder = test::freshFolder("mainwindow");
        QDir().mkpath(folder + "/conf");
        QFile f(folder + "/conf/config_bmb.dat");
        f.open(QIODevice::WriteOnly);
        f.write("1\r\n1\r\n0\r\n0\r\n4826\r\n");
        f.close();
        // Program gets an app folder and the settings path; the window it owns lives as long as
        // program.
        program = std::make_unique<Program>(folder + "/app", folder + "/conf/config_bmb.dat");
        window = &program->mainWindow();
    }

    template<typename T>
    T *child(const QString &name) const
    {
        // EXPECT rather than ASSERT: a missing widget is reported and nullptr returned, so callers
        // ASSERT before using it.
        T *w = window->findChild<T *>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }

    // Start-up and the splash's hand-off, without waiting for real seconds.
    void bringUp()
    {
        program->controller().startUp();
        // startUp() before handOver(); WindowAsDrawn shows the window is hidden and disabled until
        // these run.
        program->controller().handOver();
    }

    // The sound's own threads, by the names they are given ("wmp1" and
    // "wmp1-pulse"): threads of libraries come and go as they please.
    static QStringList soundThreads()
    {
        QStringList names;
        // Reads /proc/self/task/<id>/comm, which exists only on Linux; each comm ends in a newline
        // that trimmed() removes.
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
            // A thread that ends between listing and opening reads as an empty name and is not
            // counted.
            const QByteArray name = comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
            if (name.startsWith("wmp1"))
                names << QString::fromLatin1(name);
        }
        return names;
    }

    // A thread is named once it runs, and is still leaving the system for a
    // moment after QThread::wait() has returned.
    static bool soundThreadsBecome(qsizetype count)
    {
        // qWaitFor keeps processing events while it polls, for up to 30 seconds.
        return QTest::qWaitFor([count] { return soundThreads().size() == count; }, 30000);
    }

    QString folder;
    std::unique_ptr<Program> program;
    // Owned by program; valid only while program lives.
    MainWindow *window = nullptr;
};

} // namespace

TEST_F(MainWindowTest, WindowAsDrawn)
{
    EXPECT_EQ(window->objectName(), "frmMain");
    EXPECT_EQ(window->windowTitle(), "Kirvano  v. 1.3.0  by Marbolin");
    EXPECT_FALSE(window->isEnabled()); // created disabled
    EXPECT_FALSE(window->windowIcon().isNull());
    // 826 by 441 is the client area alone; once shown, the window's height also includes the menu
    // bar.
    EXPECT_EQ(window->centralWidget()->size(), QSize(826, 441));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

    bringUp();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // fixed size
    EXPECT_EQ(window->size().width(), 826);
    EXPECT_EQ(window->size().height(), 441 + window->menuBar()->height());
}

TEST_F(MainWindowTest, FramesBandsAndTilesSitWhereTheyWereDrawn)
{
    auto *a = child<QGroupBox>("FraTimer1");
    auto *b = child<QGroupBox>("FraTimer2");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->title(), "Gruppo A");
    EXPECT_EQ(b->title(), "Gruppo B");
    EXPECT_EQ(a->geometry(), QRect(8, 0, 809, 217));
    // The frames overlap by one pixel: A spans y 0 to 216 and B starts at 216.
    EXPECT_EQ(b->geometry(), QRect(8, 216, 809, 217));
    EXPECT_EQ(a->font().bold(), true);

    const struct
    {
        const char *name;
        QGroupBox *frame;
        int top;
    } bands[] = {{"Shape1", a, 32}, {"Shape2", a, 128}, {"Shape3", b, 32}, {"Shape4", b, 128}};
    for (const auto &band : bands) {
        auto *shape = child<LedShape>(band.name);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->parentWidget(), band.frame);
        EXPECT_EQ(shape->geometry(), QRect(24, band.top, 761, 81));
        EXPECT_EQ(shape->fillColor(), 0x800000u);
    }

    for (int n = 1; n <= 32; ++n) {
        SCOPED_TRACE(n);
        // k is the tile's place within its frame, 0 to 15. For n = 12: k = 11, x = 96 × 3 = 288, y
        // = 96, so its label sits at (328, 112).
        const int k = (n - 1) % 16;
        // Tiles are 96 pixels apart, eight to a row, two rows to a frame.
        const int x = 96 * (k % 8);
        const int y = 96 * (k / 8);
        QGroupBox *frame = n <= 16 ? a : b;
        // Stations 9 and 10 have labels named Name, all others Nome.
        const QString labelName = (n == 9 || n == 10) ? QString("Name%1").arg(n) : QString("Nome%1").arg(n);
        auto *label = child<QLabel>(labelName);
        auto *led = child<LedShape>(QString("Led%1").arg(n));
        auto *start = child<QPushButton>(QString("CmdStart%1").arg(n));
        ASSERT_TRUE(label && led && start);
        EXPECT_EQ(label->parentWidget(), frame);
        // Labels for stations 1 to 9 are 55 pixels wide, the rest 58.
        EXPECT_EQ(label->geometry(), QRect(40 + x, 16 + y, n <= 9 ? 55 : 58, 16));
        // One-digit numbers get two spaces after TIMER, two-digit numbers one.
        EXPECT_EQ(label->text(), n < 10 ? QString("TIMER  %1").arg(n) : QString("TIMER %1").arg(n));
        EXPECT_EQ(label->font().pointSizeF(), 9.75);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(led->geometry(), QRect(32 + x, 40 + y, 73, 65));
        EXPECT_EQ(led->fillColor(), led::Green);
        EXPECT_EQ(start->geometry(), QRect(40 + x, 48 + y, 57, 49));
        // The button lies inside its LED with an 8-pixel rim on every side.
        EXPECT_EQ(led->geometry().adjusted(8, 8, -8, -8), start->geometry());
        EXPECT_EQ(start->text(), "START");
        EXPECT_EQ(start->font().pointSizeF(), 8.25);
        EXPECT_TRUE(start->font().bold());
        // The last button of each row, n = 8, 16, 24, 32, has no tooltip.
        EXPECT_EQ(start->toolTip(), n % 8 == 0 ? QString() : QString("On/Off Timer"));
        EXPECT_EQ(start->accessibleDescription(), label->text() + " pronto");
        auto *timer = window->findChild<QtTimer *>(QString("Timer%1").arg(n));
        ASSERT_TRUE(timer);
        // Station timers are created disabled.
        EXPECT_FALSE(timer->isEnabled());

        // Stacking: START above its LED, the LED above its band.
        const QWidgetList order = frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        EXPECT_GT(order.indexOf(start), order.indexOf(led));
        // Later direct children are drawn above earlier ones. (n - 1) / 8 is the row, 0 to 3,
        // picking Shape1 to Shape4: n = 12 gives row 1, Shape2 in frame A.
        EXPECT_GT(order.indexOf(led), order.indexOf(child<LedShape>(bands[(n - 1) / 8].name)));
    }
    // The first row's band is drawn over the strip of the second row's labels it reaches.
    const QWidgetList order = a->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    EXPECT_GT(order.indexOf(child<LedShape>("Shape1")), order.indexOf(child<QLabel>("Name9")));
}

TEST_F(MainWindowTest, TimersAndPlayerAtCreation)
{
    auto *play = window->findChild<QtTimer *>("Timerplay");
    auto *logo = window->findChild<QtTimer *>("Timerlogo");
    ASSERT_TRUE(play && logo);
    // Both timers run from creation, before bringUp: Timerplay every 10 ms, Timerlogo every 5000
    // ms.
    EXPECT_TRUE(play->isEnabled());
    EXPECT_EQ(play->interval(), 10);
    EXPECT_TRUE(logo->isEnabled());
    EXPECT_EQ(logo->interval(), 5000);
    auto *player = window->findChild<QtMediaPlayer *>("wmp1");
    ASSERT_TRUE(player);
    // The player has no widget, so nothing named wmp1 can be shown.
    EXPECT_EQ(window->findChildren<QWidget *>("wmp1").size(), 0); // nothing of it is ever seen
}

TEST_F(MainWindowTest, MenuBarWithAccessKeysAndShortcuts)
{
    const QList<QAction *> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 4);
    QStringList titles;
    for (QAction *m : menus)
        titles << m->text();
    EXPECT_EQ(titles, QStringList({"&Timer", "&Strumenti", "&Impostazioni", "&Info"}));
    const struct
    {
        const char *name;
        const char *caption;
        // An empty key sequence means the item has no shortcut, as for Exit and About.
        QKeySequence key;
    } items[] = {{"nmExit", "&Exit", {}},
                 {"mnStopall", "&Stop all", QKeySequence(Qt::Key_F1)},
                 {"mnClearcall", "&Clear call", QKeySequence(Qt::Key_F3)},
                 {"mnOption", "&Option", QKeySequence(Qt::Key_F12)},
                 {"nmAbout", "&About", {}}};
    for (const auto &item : items) {
        auto *action = window->findChild<QAction *>(item.name);
        ASSERT_TRUE(action) << item.name;
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->shortcut(), item.key);
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->isCheckable());
    }
}

TEST_F(MainWindowTest, TabWalksTheStartButtonsInStationOrder)
{
    bringUp();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto *first = child<QPushButton>("CmdStart1");
    first->setFocus();
    for (int n = 2; n <= 32; ++n) {
        // Each Tab is sent to whatever has focus now, so the walk follows the real focus chain and
        // stops at its first wrong step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QString("CmdStart%1").arg(n));
    }
    // Any other widget that took focus would slip into the walk between START buttons.
    for (auto *w : window->findChildren<QWidget *>()) {
        if (!qobject_cast<QPushButton *>(w) && w->focusPolicy() != Qt::NoFocus && !w->inherits("QMenuBar"))
            ADD_FAILURE() << "takes focus: " << w->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, ClickingStartSellsAndTheStateReachesAssistiveTechnology)
{
    bringUp();
    auto *start = child<QPushButton>("CmdStart32");
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), "2/0"); // group B, one minute per unit
    EXPECT_EQ(child<LedShape>("Led32")->fillColor(), led::Green);

    auto *one = child<QPushButton>("CmdStart1");
    QTest::mouseClick(one, Qt::LeftButton);
    EXPECT_EQ(one->text(), "1/0");
    // Stations are numbered from 1, as the buttons are.
    EXPECT_EQ(program->controller().board().station(1).units(), 1);
    // Asks the button's accessibility interface afresh on each call, so each check sees the
    // current text.
    auto spoken = [one](QAccessible::Text what) { return QAccessible::queryAccessibleInterface(one)->text(what); };
    EXPECT_EQ(spoken(QAccessible::Name), "TIMER  1, 1/0");
    // Ticks are driven by hand instead of waiting for the station's timer; this first tick also
    // brings counter A from 0 to 1.
    program->controller().board().station(1).onTimerTick(); // the run begins
    EXPECT_EQ(spoken(QAccessible::Description), "TIMER  1 in corso");
    EXPECT_EQ(program->controller().settings().counterA, "1");

    // A running station asks before it stops.
    test::BoxAnswerer answerer(QMessageBox::Yes);
    // The click on a running station opens a question; the answerer replies Yes, so the station
    // goes back to ready.
    QTest::mouseClick(one, Qt::LeftButton);
    EXPECT_EQ(answerer.texts, QStringList{"Stop Timer1?"});
    EXPECT_EQ(one->text(), "START");
    EXPECT_EQ(spoken(QAccessible::Name), "TIMER  1, START");
    EXPECT_EQ(spoken(QAccessible::Description), "TIMER  1 pronto");
}

TEST_F(MainWindowTest, CaptionsFitTheButtonInTheSevenSegmentFace)
{
    bringUp();
    // Set before the clicks, so three units at 15 minutes give the 45 in the caption.
    program->controller().settings().minutesA = "15";
    auto *start = child<QPushButton>("CmdStart5");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(start, Qt::LeftButton);
    auto &station = program->controller().board().station(5);
    station.onTimerTick();
    for (int i = 0; i < 45; ++i)
        station.onTimerTick();
    EXPECT_EQ(start->text(), "45/45");
    EXPECT_EQ(child<LedShape>("Led5")->fillColor(), led::Red);
    EXPECT_EQ(start->accessibleDescription(), "TIMER  5 scaduto");
    // The caption must fit within the button less 4 pixels; the font may shrink, but not below 8
    // points.
    EXPECT_LE(QFontMetrics(start->font()).horizontalAdvance(start->text()), start->width() - 4);
    EXPECT_GE(start->font().pointSizeF(), 8.0); // still legible
}

TEST_F(MainWindowTest, ShortcutsWorkOnlyWhileTheWindowIsEnabled)
{
    bringUp();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto &board = program->controller().board();
    // With zero minutes, the first tick turns the LED red at once, as asserted below.
    program->controller().settings().minutesA = "0";
    QTest::mouseClick(child<QPushButton>("CmdStart3"), Qt::LeftButton);
    board.station(3).onTimerTick();
    ASSERT_EQ(child<LedShape>("Led3")->fillColor(), led::Red);

    // While disabled, neither F3 nor a direct trigger of the action clears the red LED.
    window->setEnabled(false);
    QTest::keyClick(window, Qt::Key_F3);
    EXPECT_EQ(child<LedShape>("Led3")->fillColor(), led::Red);
    child<QAction>("mnClearcall")->trigger(); // not even through the action
    EXPECT_EQ(child<LedShape>("Led3")->fillColor(), led::Red);

    window->setEnabled(true);
    QTest::keyClick(window, Qt::Key_F3);
    EXPECT_EQ(child<LedShape>("Led3")->fillColor(), led::Green);

    QTest::mouseClick(child<QPushButton>("CmdStart4"), Qt::LeftButton);
    // F1 stops every station, so station 4, which has a unit but no tick yet, shows START again.
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_EQ(child<QPushButton>("CmdStart4")->text(), "START");
}

TEST_F(MainWindowTest, ExitQuestionAnsweredNoThenYes)
{
    bringUp();
    program->controller().settings().counterB = "17";
    auto answerer = std::make_unique<test::BoxAnswerer>(QMessageBox::No);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(answerer->texts, QStringList{"Attenzione vuoi uscire?"});
    EXPECT_TRUE(window->isVisible());
    QFile f(folder + "/conf/config_bmb.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The answer was No, yet the file already holds counter B = 17: the save happens even when the
    // exit is declined.
    EXPECT_EQ(f.readAll(), QByteArray("1\r\n1\r\n0\r\n17\r\n4826\r\n"));
    f.close(); // Windows replaces no file that is open

    answerer = std::make_unique<test::BoxAnswerer>(QMessageBox::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());

    // The program ends as main() lets the window go: no thread of its sound
    // may outlive it. Threads are told by their names, which Windows does not
    // give Qt's threads in this build.
#ifdef Q_OS_LINUX
    EXPECT_TRUE(soundThreadsBecome(2)) << soundThreads().join(' ').toStdString();
    // Destroying Program destroys the window and the player, which must take both sound threads
    // with it.
    program.reset();
    EXPECT_TRUE(soundThreadsBecome(0)) << soundThreads().join(' ').toStdString();
#endif
}

TEST_F(MainWindowTest, RenderForTheReadme)
{
    bringUp();
    const QString out = qEnvironmentVariable("KIRVANO_DOCS_DIR");
    // Without the variable the render is skipped, so ordinary runs write no image.
    if (out.isEmpty())
        GTEST_SKIP() << "set KIRVANO_DOCS_DIR to write docs/mainwindow.png";
    EXPECT_TRUE(window->grab().save(out + "/mainwindow.png"));
}
