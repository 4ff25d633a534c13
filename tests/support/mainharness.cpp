/*
 * Builds a whole MainController on fakes and the shared virtual clock. Each station gets its own
 * LED, START button and stopped one-minute timer. The settings and report files live in a fresh
 * folder that the helpers read and seed directly.
 */
#include "mainharness.h"

#include "testenv.h"

#include <QDir>
#include <QFile>

namespace kirvano::test {

MainHarness::MainHarness(const QString &folderName, QLocale locale) : folder(freshFolder(folderName))
{
    messages.loop = &clock;
    MainControls controls{mainWindow,     playTimer,   handOffTimer,
                          saveRetryTimer, mediaPlayer, messages,
                          clock,          {},          [this] { return clock.now(); }};
    // The fakes sit behind unique_ptr, so their addresses stay fixed while the vectors grow. The
    // references stored in controls.stations stay valid that way.
    for (int i = 0; i < StationCount; ++i) {
        leds.push_back(std::make_unique<FakeShape>());
        buttons.push_back(std::make_unique<FakeButton>(QStringLiteral("START")));
        timers.push_back(std::make_unique<FakeTimer>(clock, 60000, false, QStringLiteral("Timer%1").arg(i + 1)));
        controls.stations.push_back({*leds[i], *buttons[i], *timers[i]});
    }
    main = std::make_unique<MainController>(std::move(controls), windows,
                                            SettingsStore(settingsPath(), folder + QStringLiteral("/config.txt")),
                                            folder + QStringLiteral("/app"), std::move(locale));
}

static QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray MainHarness::settingsBytes() const
{
    return readFile(settingsPath());
}

QByteArray MainHarness::reportBytes() const
{
    return readFile(folder + QStringLiteral("/config.txt"));
}

void MainHarness::writeSettings(const QByteArray &bytes) const
{
    // settingsPath() lies inside this subfolder, so it must exist before the file can be opened
    // for writing.
    QDir().mkpath(folder + QStringLiteral("/config"));
    QFile f(settingsPath());
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace kirvano::test
