// The settings store on Windows: its file's place is driven end to end
// under Wine (tests/windows/e2e-wine).
#include "settings/settingsstore.h"

#include "support/testenv.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kirvano;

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
