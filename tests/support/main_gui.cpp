#include "testenv.h"

#include "shell/fonts.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    kirvano::test::setUpPrivateEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_WIN
    // Offscreen, Qt on Windows knows only the fonts of one folder (and Wine
    // passes no QT_ variable through from Linux).
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
#endif
    QApplication app(argc, argv);
    // As the program does: the fonts shipped beside it, where there are any.
    kirvano::addFontsFrom(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    kirvano::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
