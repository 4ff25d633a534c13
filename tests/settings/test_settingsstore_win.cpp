// Where the settings store keeps its file on Windows.
#include "settings/settingsstore.h"

#include "support/testenv.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kirvano;

TEST(SettingsStore, WindowsLocationIsTheAccountsRoamingAppData)
{
    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    ASSERT_FALSE(appData.isEmpty());
    EXPECT_EQ(SettingsStore::defaultSettingsPath(), appData + "/Kirvano/config_bmb.dat");
    const QString local = QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
    EXPECT_EQ(SettingsStore::formerSettingsPaths(),
              QStringList({local + "/VirtualStore/Windows/config_bmb.dat", "C:/WINDOWS/config_bmb.dat"}));
}

TEST(SettingsStore, AFolderMadeOwnerOnlyTakesSaveAfterSave)
{
    const QString dir = kirvano::test::freshFolder("owner-only");
    SettingsStore store(dir + "/Kirvano/config_bmb.dat", dir + "/config.txt");
    ASSERT_TRUE(store.makeSettingsFolder());
    Settings s = Settings::defaults();
    for (const char *minutes : {"5", "6"}) {
        s.minutesA = minutes;
        const auto saved = store.save(s);
        EXPECT_TRUE(saved.ok) << saved.reason.toStdString();
        EXPECT_EQ(store.load(), s);
    }
}
