/*
 * Checks SettingsStore's two files byte for byte, each test in its own folder from freshFolder.
 * The settings file is five CRLF-ended lines: minutes A, minutes B, counter A, counter B and
 * password. A save writes that file and then a labelled report whose password line is always
 * masked. load() gives an optional Settings that is empty when the file can't be read or its
 * minutes are missing. Failed saves report which file failed and why. takeOver() copies the first
 * former file that loads, but only when no settings file exists yet.
 */
#include "settings/settingsstore.h"

#include "filebytes.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kirvano;
using kirvano::test::freshFolder;

TEST(SettingsStore, WritesExactBytesOfBothFiles)
{
    const QString dir = freshFolder("bytes");
    // The conf subfolder is not made here: the save itself has to create the folder that holds the
    // settings file.
    SettingsStore store(dir + "/conf/config_bmb.dat", dir + "/config.txt");
    ASSERT_TRUE(store.save(Settings::defaults()).ok);

    // Defaults, line by line: 1 and 1 minutes, counters 0 and 0, password 4826.
    EXPECT_EQ(readAll(dir + "/conf/config_bmb.dat"), QByteArray("1\r\n1\r\n0\r\n0\r\n4826\r\n"));
    // The report shows four stars for the password, not its value.
    EXPECT_EQ(readAll(dir + "/config.txt"), QByteArray("Tempo Gruppo A = 1\r\n"
                                                       "Tempo Gruppo B = 1\r\n"
                                                       "Contatore    A = 0\r\n"
                                                       "Contatore    B = 0\r\n"
                                                       "Option Password= ****\r\n"));

    // An empty password is written as an empty line, yet the report below still shows four stars,
    // so the mask never shows the password's length.
    Settings s{"15", "20", "123", "7", QString()};
    ASSERT_TRUE(store.save(s).ok);
    EXPECT_EQ(readAll(dir + "/conf/config_bmb.dat"), QByteArray("15\r\n20\r\n123\r\n7\r\n\r\n"));
    EXPECT_TRUE(readAll(dir + "/config.txt").endsWith("Option Password= ****\r\n"));
    EXPECT_EQ(store.load(), s);
}

TEST(SettingsStore, StoresOneBytePerCharacter)
{
    const QString dir = freshFolder("latin1");
    SettingsStore store(dir + "/s.dat", dir + "/config.txt");
    Settings s = Settings::defaults();
    // The second character takes two bytes in UTF-8 but must take one in the file.
    s.password = QString::fromUtf8("p\xc3\xa8");
    ASSERT_TRUE(store.save(s).ok);
    // right(4) is 'p', that one byte, then CR and LF.
    EXPECT_EQ(readAll(dir + "/s.dat").right(4), QByteArray("p\xe8\r\n"));
    EXPECT_EQ(store.load()->password, s.password);
}

TEST(SettingsStore, LoadFailsOnMissingShortOrEmptyMinutes)
{
    const QString dir = freshFolder("load");
    SettingsStore store(dir + "/s.dat", dir + "/config.txt");
    EXPECT_FALSE(store.load()); // no file

    // In turn: only four lines with no password line, an empty minutes A, and an empty minutes B.
    for (const char *bad : {"1\r\n1\r\n0\r\n0\r\n", "\r\n1\r\n0\r\n0\r\n4826\r\n", "1\r\n\r\n0\r\n0\r\n4826\r\n"}) {
        writeAll(dir + "/s.dat", bad);
        EXPECT_FALSE(store.load()) << bad;
    }
    // Empty counters and password are accepted, and so are non-numbers.
    writeAll(dir + "/s.dat", "abc\r\n1\r\n\r\n\r\n\r\nextra\r\n");
    // Minutes that are not numbers are kept as text, and the sixth line is ignored.
    EXPECT_EQ(store.load(), (Settings{"abc", "1", "", "", ""}));

    // A folder where the file should be is unreadable.
    QDir().mkpath(dir + "/d.dat");
    // Built with the settings path alone; load must fail rather than read the folder as a file.
    EXPECT_FALSE(SettingsStore(dir + "/d.dat").load());
}

TEST(SettingsStore, ReportFollowsTheCurrentDirectory)
{
    const QString a = freshFolder("cwd-a");
    const QString b = freshFolder("cwd-b");
    const QString old = QDir::currentPath();
    // The report path is resolved against the current directory at each save, not when the store
    // is built, so the two saves below land in two folders.
    SettingsStore store(a + "/s.dat"); // report path relative: "config.txt"

    QDir::setCurrent(a);
    ASSERT_TRUE(store.save(Settings::defaults()).ok);
    QDir::setCurrent(b);
    Settings s = Settings::defaults();
    s.counterA = "9";
    ASSERT_TRUE(store.save(s).ok);
    QDir::setCurrent(old);

    EXPECT_TRUE(readAll(a + "/config.txt").contains("Contatore    A = 0\r\n"));
    EXPECT_TRUE(readAll(b + "/config.txt").contains("Contatore    A = 9\r\n"));
}

TEST(SettingsStore, FailedSaveNamesTheFileAndKeepsTheOldOne)
{
    const QString dir = freshFolder("fail");
    SettingsStore good(dir + "/s.dat", dir + "/config.txt");
    ASSERT_TRUE(good.save(Settings::defaults()).ok);

    // Tests run as root, which ignores permission bits: a folder in the
    // file's place cannot be written by anyone.
    QDir().mkpath(dir + "/blocked.dat");
    SettingsStore blocked(dir + "/blocked.dat", dir + "/config.txt");
    // save() returns a result with ok, the failing file and a reason text.
    const auto r = blocked.save(Settings::defaults());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.file.endsWith("blocked.dat"));
    EXPECT_FALSE(r.reason.isEmpty());

    // The report cannot be written: the settings file is already complete.
    QDir().mkpath(dir + "/rep/config.txt");
    // This store shares s.dat with good, so good.load() shows whether the settings were written
    // before the report failed.
    SettingsStore reportBlocked(dir + "/s.dat", dir + "/rep/config.txt");
    Settings s = Settings::defaults();
    s.counterB = "5";
    const auto r2 = reportBlocked.save(s);
    EXPECT_FALSE(r2.ok);
    EXPECT_TRUE(r2.file.endsWith("config.txt"));
    EXPECT_EQ(good.load(), s);

    // No temporary files are left behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList({"config.txt", "s.dat"}));
}

TEST(SettingsStore, TakeOverCopiesTheFirstFormerFileThatLoads)
{
    const QString dir = freshFolder("takeover");
    // The password is quoted and holds a comma; the copy keeps those bytes as they are, while
    // loading gives the password without the quotes.
    const QByteArray former = "20\r\n30\r\n1\r\n2\r\n\"se,greto\"\r\n";
    writeAll(dir + "/short.dat", "1\r\n2\r\n");
    writeAll(dir + "/old.dat", former);
    SettingsStore store(dir + "/new/config_bmb.dat", dir + "/config.txt");

    // missing.dat can't be read and short.dat has only two lines, so old.dat is the first that
    // loads.
    const auto taken = store.takeOver({dir + "/missing.dat", dir + "/short.dat", dir + "/old.dat"});
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, (Settings{"20", "30", "1", "2", "se,greto"})); // read by the reading rule
    EXPECT_EQ(store.load(), taken);
    EXPECT_EQ(readAll(dir + "/new/config_bmb.dat"), former);
    // The former file is left as it was, and no report is written.
    EXPECT_EQ(readAll(dir + "/old.dat"), former);
    EXPECT_FALSE(QFileInfo::exists(dir + "/config.txt"));
}

TEST(SettingsStore, TakeOverLeavesAnExistingSettingsFile)
{
    const QString dir = freshFolder("takeover-none");
    writeAll(dir + "/old.dat", "20\r\n30\r\n1\r\n2\r\npw\r\n");
    SettingsStore store(dir + "/config_bmb.dat", dir + "/config.txt");
    // When no candidate loads, takeOver returns nothing and creates no file.
    EXPECT_FALSE(store.takeOver({dir + "/short.dat"}));
    EXPECT_FALSE(QFileInfo::exists(dir + "/config_bmb.dat"));

    // A settings file that is already there blocks takeOver, even one that does not load.
    writeAll(dir + "/config_bmb.dat", "bad");
    EXPECT_FALSE(store.takeOver({dir + "/old.dat"}));
    EXPECT_EQ(readAll(dir + "/config_bmb.dat"), "bad");
}
