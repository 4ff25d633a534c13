/*
 * Starts the program: sets up Qt, fonts and translations, then claims the settings file for this
 * process. A start that cannot claim it hands off to the board already running and ends; the one
 * that can builds the Program, wires later starts' requests to raise the main window, and runs the
 * event loop.
 */
#include "program.h"

#include "app/maincontroller.h"
#include "desktop/bringtofront.h"
#include "desktop/foregroundhandover.h"
#include "desktop/launchfeedback.h"
#include "desktop/singleinstance.h"
#include "desktop/translations.h"
#include "platform/qt/qtmessagebox.h"
#include "settings/settingsstore.h"
#include "shell/fonts.h"
#include "shell/mainwindow.h"
#include "version.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    using namespace kirvano;
    // Qt takes the start's id out of the environment as it connects to X11.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kirvano"));
    QApplication::setApplicationVersion(QStringLiteral(KIRVANO_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Marbolin"));
    QApplication::setDesktopFileName(QStringLiteral("kirvano"));
    // Only the main window's accepted close request ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    installQtItalianTranslations(app);
    addFontsFrom(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    installFontSubstitutions();

    const QString settingsPath = SettingsStore::defaultSettingsPath();
    SingleInstance instance(settingsPath);
    QtMessageBox startBox;
    // A false claim means another board holds the file. The start's launch feedback is ended only
    // when the running board answered that it came forward; otherwise the operator is told it is
    // already running.
    if (!instance.claim(startBox)) {
        allowBoardToComeForward();
        if (instance.askRunningBoardToComeForward())
            endLaunchFeedback(startupId);
        else
            startBox.show(QStringLiteral("Kirvano è già in esecuzione."), MessageButtons::Ok, MessageIcon::None,
                          AppTitle);
        return 0;
    }

    // A first start takes over the settings an earlier version left behind.
    SettingsStore(settingsPath).takeOver(SettingsStore::formerSettingsPaths());

    Program program(QCoreApplication::applicationDirPath(), settingsPath);
    // program lives until main returns, after the event loop ends, so capturing it by reference
    // holds for every request a later start sends.
    instance.onComeForward([&program](const QString &token) { bringBoardToFront(&program.mainWindow(), token); });
    program.controller().startUp();
    return app.exec();
}
