#include "settingsstore.h"

#include "platform/accountfiles.h"
#include "settingsreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kirvano {

namespace {

const QByteArray CrLf("\r\n");

QByteArray line(const QString &text)
{
    return text.toLatin1() + CrLf;
}

constexpr QFile::Permissions OwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions OwnerFile = QFile::ReadOwner | QFile::WriteOwner;

// A folder that is already there keeps its mode: it may be shared or not ours.
bool makeFolder(const QString &folder, bool ownerOnly)
{
    if (!ownerOnly || QFileInfo(folder).isDir())
        return QDir().mkpath(folder);
    QDir().mkpath(QFileInfo(folder).path());
    QDir().mkdir(folder, OwnerFolder);
    return QFileInfo(folder).isDir(); // also when another process made it meanwhile
}

// Qt gives the C library's reasons in English; its own translations have
// some of them, "No space left on device" among them.
QString systemReason(const QString &reason)
{
    return QCoreApplication::translate("QIODevice", reason.toUtf8().constData());
}

SettingsStore::SaveResult writeWhole(const QString &path, const QByteArray &bytes, bool ownerOnly)
{
    const QFileInfo info(path);
    if (!makeFolder(info.absolutePath(), ownerOnly))
        return {false, info.absoluteFilePath(),
                QStringLiteral("impossibile creare la cartella %1").arg(info.absolutePath())};

    // Written to a new file beside the target (a link's target, when the path
    // is a link) that then replaces it; never in place, where a failure
    // part-way would leave the old file torn or empty.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a write the disk refuses fails here, with its
    // reason; a short write is followed by one for the rest, which gives it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, info.absoluteFilePath(), systemReason(file.errorString())};
    // Restricted while still empty, before the password goes in.
    if (ownerOnly)
        file.setPermissions(OwnerFile);
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = systemReason(file.errorString());
            file.cancelWriting();
            return {false, info.absoluteFilePath(), reason};
        }
        written += n;
    }
    if (!file.commit())
        return {false, info.absoluteFilePath(), systemReason(file.errorString())};
    return {};
}

std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

// The five values by the reading rule, when the file holds them.
std::optional<Settings> settingsOf(const QByteArray &data)
{
    auto settings = readSettingsFields(data);
    if (!settings || settings->minutesA.isEmpty() || settings->minutesB.isEmpty())
        return std::nullopt;
    return settings;
}

// Why the report must not be written through its path, or empty. Qt's save
// resolves a link by itself: what the system would refuse is refused here.
QString reportRefusal(const QString &reportPath, const QString &settingsPath)
{
    const QFileInfo report(reportPath);
    if (!report.isSymLink())
        return {};
    if (report.canonicalFilePath() == QFileInfo(settingsPath).canonicalFilePath())
        return QStringLiteral("è un collegamento al file delle impostazioni");
    return accountfiles::linkRefusal(report.absoluteFilePath());
}

} // namespace

SettingsStore::SettingsStore(QString settingsPath, QString reportPath)
    : m_settingsPath(std::move(settingsPath))
    , m_reportPath(std::move(reportPath))
{
}

QString SettingsStore::defaultSettingsPath()
{
    return accountfiles::settingsPath();
}

QStringList SettingsStore::formerSettingsPaths()
{
    return accountfiles::formerSettingsPaths();
}

std::optional<Settings> SettingsStore::takeOver(const QStringList &formerPaths) const
{
    if (QFileInfo::exists(m_settingsPath))
        return std::nullopt;
    for (const QString &former : formerPaths) {
        const std::optional<QByteArray> data = readWhole(former);
        std::optional<Settings> settings = data ? settingsOf(*data) : std::nullopt;
        if (settings) {
            // The bytes as they are: written anew, a password the reading
            // rule took from quotes would lose what follows its comma. A
            // failed write leaves the values in use; the next save tries again.
            writeWhole(m_settingsPath, *data, accountfiles::settingsOwnerOnly());
            return settings;
        }
    }
    return std::nullopt;
}

bool SettingsStore::makeSettingsFolder() const
{
    return makeFolder(QFileInfo(m_settingsPath).absolutePath(), true);
}

std::optional<Settings> SettingsStore::load() const
{
    const std::optional<QByteArray> data = readWhole(m_settingsPath);
    return data ? settingsOf(*data) : std::nullopt;
}

QByteArray SettingsStore::settingsBytes(const Settings &s)
{
    return line(s.minutesA) + line(s.minutesB) + line(s.counterA) + line(s.counterB) + line(s.password);
}

QByteArray SettingsStore::reportBytes(const Settings &s)
{
    return line(QStringLiteral("Tempo Gruppo A = ") + s.minutesA)
           + line(QStringLiteral("Tempo Gruppo B = ") + s.minutesB)
           + line(QStringLiteral("Contatore    A = ") + s.counterA)
           + line(QStringLiteral("Contatore    B = ") + s.counterB) + line(QStringLiteral("Option Password= ****"));
}

bool SettingsStore::keepsPassword(const QString &password)
{
    Settings s = Settings::defaults();
    s.password = password;
    const auto read = readSettingsFields(settingsBytes(s));
    return read && read->password == password;
}

SettingsStore::SaveResult SettingsStore::save(const Settings &settings) const
{
    SaveResult result = writeWhole(m_settingsPath, settingsBytes(settings), accountfiles::settingsOwnerOnly());
    if (!result.ok)
        return result;
    const QString refusal = reportRefusal(m_reportPath, m_settingsPath);
    result = refusal.isEmpty() ? writeWhole(m_reportPath, reportBytes(settings), false)
                               : SaveResult{false, QFileInfo(m_reportPath).absoluteFilePath(), refusal};
    result.settingsWritten = true;
    return result;
}

} // namespace kirvano
