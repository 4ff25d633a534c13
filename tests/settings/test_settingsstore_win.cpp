// Where the settings store keeps its file on Windows.
#include "settings/settingsstore.h"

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
