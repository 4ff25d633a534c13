/*
 * Runs the program under test as a separate process in a folder tree of its own, natively or
 * through Wine, and reads back the files it leaves. The public constructor makes fresh home,
 * config and work folders and, under Wine, copies the prefix into that home. anotherStart() hands
 * the same three paths to the private constructor, so a later start shares settings, lock and
 * prefix. start() builds the environment, and the values given to setEnvironment() are put in
 * after the defaults. The destructor calls kill(), which also stops the Wine server of the prefix.
 */
#include "kirvanosession.h"

#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace kirvano::e2e {

KirvanoSession::KirvanoSession(const QString &name)
{
    const QString root = test::freshFolder(name);
    m_home = root + QStringLiteral("/home");
    m_config = root + QStringLiteral("/config");
    m_work = root + QStringLiteral("/work");
    for (const QString &dir : {m_home, m_config, m_work})
        QDir().mkpath(dir);
    // A Wine prefix of the session's own: later starts share it, as later
    // starts on one Windows account do.
    if (underWine())
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), qEnvironmentVariable("KIRVANO_E2E_WINE_PREFIX"),
                                                 m_home + QStringLiteral("/.wine")});
}

// Copies nothing: the Wine prefix made by the first session stays the one in use.
KirvanoSession::KirvanoSession(QString home, QString config, QString work)
    : m_home(std::move(home))
    , m_config(std::move(config))
    , m_work(std::move(work))
{
}

KirvanoSession::~KirvanoSession()
{
    // No program started here outlives the session object.
    kill();
}

std::unique_ptr<KirvanoSession> KirvanoSession::anotherStart() const
{
    return std::unique_ptr<KirvanoSession>(new KirvanoSession(m_home, m_config, m_work));
}

void KirvanoSession::kill()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Wine's server and helpers of the prefix go with the program.
    if (underWine() && QFileInfo::exists(m_home + QStringLiteral("/.wine"))) {
        QProcess server;
        server.setProcessEnvironment(wineEnvironment());
        server.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
        server.waitForFinished(10000);
    }
}

QProcessEnvironment KirvanoSession::wineEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), m_home + QStringLiteral("/.wine"));
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // An empty value after the names disables those two DLLs.
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    return env;
}

int KirvanoSession::runUnderWine(const QString &windowsProgram, const QStringList &arguments) const
{
    QProcess process;
    process.setProcessEnvironment(wineEnvironment());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("wine"), QStringList{windowsProgram} + arguments);
    // Five minutes at most; a timeout or a crash both give -1, so -1 does not tell them apart.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QString KirvanoSession::settingsPath() const
{
    if (!underWine())
        return m_config + QStringLiteral("/kirvano/config_bmb.dat");
    // %APPDATA%: Wine names the profile's folder after the Linux user.
    const QDir users(windowsDrive() + QStringLiteral("/users"));
    // The first folder other than Public in the listing's order is taken; with none, $USER names
    // it.
    QStringList profiles = users.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    profiles.removeAll(QStringLiteral("Public"));
    const QString profile = profiles.value(0, qEnvironmentVariable("USER"));
    return users.filePath(profile + QStringLiteral("/AppData/Roaming/Kirvano/config_bmb.dat"));
}

QString KirvanoSession::program()
{
    return qEnvironmentVariable("KIRVANO_E2E_PROGRAM");
}

void KirvanoSession::writeSettings(const QByteArray &content) const
{
    QDir().mkpath(QFileInfo(settingsPath()).path());
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}

std::optional<QByteArray> KirvanoSession::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool KirvanoSession::start()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
    // The real desktop platform, unscaled, whatever the caller's session says.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        env.remove(QLatin1String(name));
    // The caller's values go in last, so they win over HOME, XDG_CONFIG_HOME and the platform set
    // above.
    env.insert(m_environment);
    m_process.setWorkingDirectory(m_work);
    // Merged, so that output() also shows what the program writes to stderr.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    if (!underWine()) {
        m_process.setProcessEnvironment(env);
        m_process.start(m_program.isEmpty() ? program() : m_program, {});
        return m_process.waitForStarted(10000);
    }
    // Wine's launcher execs the program: its windows carry the pid started here.
    if (!QFileInfo::exists(windowsDrive()))
        return false;
    QProcessEnvironment wine = wineEnvironment();
    // The caller's values go into the Wine environment first, so they also win over WINEPREFIX and
    // WINEDEBUG.
    wine.insert(m_environment);
    env.insert(wine);
    m_process.setProcessEnvironment(env);
    m_process.start(QStringLiteral("wine"), {m_program.isEmpty() ? program() : m_program});
    return m_process.waitForStarted(10000);
}

bool KirvanoSession::waitForExit(int timeoutMs)
{
    return waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
}

QString KirvanoSession::output()
{
    // readAll() drains the buffer, so each read is kept in m_output and every call returns all the
    // output so far.
    m_output += m_process.readAll();
    return QString::fromLocal8Bit(m_output);
}

std::optional<WindowInfo> KirvanoSession::findWindow(const Match &fits) const
{
    // Windows are looked up by the pid of the started process; the first one that fits is
    // returned.
    for (const WindowInfo &w : X11Desktop::windowsOf(m_process.processId())) {
        if (fits(w))
            return w;
    }
    return std::nullopt;
}

std::optional<WindowInfo> KirvanoSession::waitForWindow(const Match &fits, int timeoutMs) const
{
    std::optional<WindowInfo> found;
    // found is set on every poll, so after a timeout it holds the last attempt, which is empty.
    waitUntil([&] { return (found = findWindow(fits)).has_value(); }, timeoutMs);
    return found;
}

} // namespace kirvano::e2e
