// What the settings store does with POSIX files: modes, links, the XDG folder.
#include "settings/settingsstore.h"

#include "filebytes.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kirvano;
using kirvano::test::freshFolder;

namespace {

// In octal, as chmod takes it.
QString modeOf(const QString &path)
{
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits; base 8 turns 0600 into "600".
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? QString::number(st.st_mode & 07777, 8)
                                                                 : QStringLiteral("<missing>");
}

QString defaultFileMode()
{
    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022: 0666 & ~022 = 0644, giving "644".
    return QString::number(0666 & ~mask, 8);
}

} // namespace

TEST(SettingsStore, ALinkedSettingsFileIsSavedThroughToItsTarget)
{
    const QString dir = freshFolder("link");
    QDir().mkpath(dir + "/real");
    writeAll(dir + "/real/s.dat", "old");
    // The target is relative, resolved from the link's own folder, so it points at dir/real/s.dat.
    ASSERT_TRUE(QFile::link("real/s.dat", dir + "/s.dat"));
    ASSERT_TRUE(SettingsStore(dir + "/s.dat", dir + "/config.txt").save(Settings::defaults()).ok);
    // The link must still be a link after the save, not replaced by a regular file.
    EXPECT_EQ(QFileInfo(dir + "/s.dat").symLinkTarget(), dir + "/real/s.dat");
    EXPECT_EQ(readAll(dir + "/real/s.dat"), SettingsStore::settingsBytes(Settings::defaults()));
}

TEST(SettingsStore, TheReportIsNotWrittenThroughAForeignLinkOrOntoTheSettings)
{
    // A shared folder like /tmp, where nobody (65534; tests run as root) left
    // config.txt as a link to one of the operator's files.
    const QString dir = freshFolder("sticky");
    const QByteArray link = QFile::encodeName(dir + "/shared/config.txt");
    // Mode 01777 makes the folder world-writable with the sticky bit, as a shared folder like /tmp
    // is.
    ASSERT_TRUE(QDir().mkpath(dir + "/shared") && chmod(QFile::encodeName(dir + "/shared"), 01777) == 0);
    writeAll(dir + "/mine.txt", "mine");
    ASSERT_TRUE(QFile::link(dir + "/mine.txt", link) && lchown(link, 65534, 65534) == 0);
    const auto r = SettingsStore(dir + "/s.dat", link).save(Settings::defaults());
    // The settings file is still written; only the report is refused, and the result names the
    // link.
    EXPECT_TRUE(!r.ok && r.settingsWritten && r.file == link) << r.file.toStdString();
    EXPECT_EQ(readAll(dir + "/mine.txt"), "mine");
    // Once the link belongs to the user running the test, the same save succeeds through it.
    ASSERT_EQ(lchown(link, 0, 0), 0); // the user's own link is followed
    EXPECT_TRUE(SettingsStore(dir + "/s.dat", link).save(Settings::defaults()).ok);

    // Anywhere, a report linked to the settings file leaves it alone.
    ASSERT_TRUE(QFile::link(dir + "/s.dat", dir + "/config.txt"));
    // The save fails rather than put report text into the settings file, which keeps its settings
    // bytes.
    EXPECT_FALSE(SettingsStore(dir + "/s.dat", dir + "/config.txt").save(Settings::defaults()).ok);
    EXPECT_EQ(readAll(dir + "/s.dat"), SettingsStore::settingsBytes(Settings::defaults()));
}

TEST(SettingsStore, DefaultLocationIsFixedUnderTheConfigFolder)
{
    const QString path = SettingsStore::defaultSettingsPath();
    EXPECT_TRUE(QDir::isAbsolutePath(path));
    // The path is built from XDG_CONFIG_HOME alone, so changing the current directory must not
    // change it.
    EXPECT_EQ(path, qEnvironmentVariable("XDG_CONFIG_HOME") + "/kirvano/config_bmb.dat");
    const QString old = QDir::currentPath();
    QDir::setCurrent(freshFolder("elsewhere"));
    EXPECT_EQ(SettingsStore::defaultSettingsPath(), path);
    QDir::setCurrent(old);
}

TEST(SettingsStore, SettingsFileAndNewFolderAreOwnerOnly)
{
    const QString dir = freshFolder("modes");
    SettingsStore store(dir + "/conf/config_bmb.dat", dir + "/config.txt");
    ASSERT_TRUE(store.save(Settings::defaults()).ok);

    // The folder the save creates is owner-only, the settings file too, while the report gets the
    // ordinary mode the umask allows.
    EXPECT_EQ(modeOf(dir + "/conf"), "700");
    EXPECT_EQ(modeOf(dir + "/conf/config_bmb.dat"), "600");
    EXPECT_EQ(modeOf(dir + "/config.txt"), defaultFileMode());
}

TEST(SettingsStore, SaveTightensAnOpenSettingsFileAndLeavesItsFolder)
{
    const QString dir = freshFolder("tighten");
    QDir().mkpath(dir + "/conf");
    ASSERT_EQ(::chmod(QFile::encodeName(dir + "/conf").constData(), 0755), 0);
    writeAll(dir + "/conf/config_bmb.dat", "1\r\n1\r\n0\r\n0\r\n4826\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(dir + "/conf/config_bmb.dat").constData(), 0644), 0);

    SettingsStore store(dir + "/conf/config_bmb.dat", dir + "/config.txt");
    ASSERT_TRUE(store.save(Settings::defaults()).ok);

    // The existing 0644 file is narrowed to 600, but the folder that was already there keeps its
    // 0755.
    EXPECT_EQ(modeOf(dir + "/conf/config_bmb.dat"), "600");
    EXPECT_EQ(modeOf(dir + "/conf"), "755");
}
