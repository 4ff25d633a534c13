/*
 * Builds the board's object graph: the sleep inhibitor, main window, message box, window factory
 * and boot clock are owned here, while the Qt timers, player, buttons and station timers are
 * parented to the main window. These controls go into the MainController together with the
 * settings store. Then each station's phase change redraws its row and sets the sleep hold from
 * whether the whole board is busy, a wake-up makes the board catch up, and the window's menu
 * choices are wired to the controller.
 */
#include "program.h"

#include "app/maincontroller.h"
#include "desktop/sleepinhibitor.h"
#include "platform/qt/qtboottimeclock.h"
#include "platform/qt/qtbutton.h"
#include "platform/qt/qtmediaplayer.h"
#include "platform/qt/qtmessagebox.h"
#include "platform/qt/qttimer.h"
#include "platform/qt/qtwindow.h"
#include "shell/fonts.h"
#include "shell/ledshape.h"
#include "shell/mainlayout.h"
#include "shell/mainwindow.h"
#include "shell/qtwindowfactory.h"

#include <QPushButton>

namespace kirvano {

Program::Program(const QString &appFolder, const QString &settingsPath)
    : m_sleepInhibitor(std::make_unique<SleepInhibitor>())
    , m_mainWindow(std::make_unique<MainWindow>())
    , m_messageBox(std::make_unique<QtMessageBox>(m_mainWindow.get()))
    , m_windows(std::make_unique<QtWindowFactory>(m_mainWindow.get()))
    , m_bootClock(std::make_unique<QtBootTimeClock>())
{
    MainWindow *window = m_mainWindow.get();
    // The player and the timers belong to the main window: closing it stops them.
    MainControls controls{
        *new QtWindow(window),
        *new QtTimer(mainlayout::PlayTimerName, EmptySlotInterval, true, window),
        *new QtTimer(mainlayout::HandOffTimerName, HandOffInterval, true, window),
        *new QtTimer(mainlayout::SaveRetryTimerName, SaveRetryInterval, false, window),
        *new QtMediaPlayer(window),
        *m_messageBox,
        *m_bootClock,
        {},
    };
    // Stations are numbered from 1 to StationCount. Each one takes the window's LED and start
    // button, with a caption font fitted to the button's current text and width, and a timer of
    // its own.
    for (int n = 1; n <= StationCount; ++n) {
        QPushButton *start = window->startButton(n);
        auto *button = new QtButton(start, [start](const QString &face, double points) {
            return captionFont(face, points, mainlayout::StartFont.bold, start->text(), start->width());
        });
        button->onCaptionChanged([window, n] { window->nameStation(n); });
        // The stations set their own intervals before they start their timers.
        auto *timer = new QtTimer(mainlayout::stationTimerName(n), MinuteInterval, false, window);
        controls.stations.push_back({*window->led(n), *button, *timer});
    }
    // The controller is built only once every station's controls are in place; controls is moved
    // into it and must not be used afterwards.
    m_controller =
        std::make_unique<MainController>(std::move(controls), *m_windows, SettingsStore(settingsPath), appFolder);

    Board &board = m_controller->board();
    SleepInhibitor *inhibitor = m_sleepInhibitor.get();
    for (int n = 1; n <= StationCount; ++n) {
        board.station(n).onPhaseChanged([window, n, inhibitor, &board](Station::Phase phase) {
            window->describeStation(n, phase);
            // The PC stays awake while anything runs, and may sleep once the board is idle.
            inhibitor->setHeld(board.isBusy());
        });
    }
    // Timers stand still while the PC sleeps: the stations count what passed meanwhile.
    m_sleepInhibitor->onWokeUp([&board] { board.catchUp(); });

    MainController *controller = m_controller.get();
    // Each lambda has the window as its context object, so its connection is dropped when the
    // window is destroyed.
    QObject::connect(window, &MainWindow::exitChosen, window, [controller] { controller->requestExit(); });
    QObject::connect(window, &MainWindow::stopAllChosen, window, [controller] { controller->stopAll(); });
    QObject::connect(window, &MainWindow::clearCallsChosen, window, [controller] { controller->clearCalls(); });
    QObject::connect(window, &MainWindow::optionsChosen, window, [controller] { controller->openOptions(); });
    QObject::connect(window, &MainWindow::aboutChosen, window, [controller] { controller->openAbout(); });
}

Program::~Program() = default;

} // namespace kirvano
