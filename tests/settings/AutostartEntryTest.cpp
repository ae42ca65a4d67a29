// The autostart entry belongs to the user once it exists: the desktop's off switches and every key the
// program does not own survive its stores.
#include "settings/Autostart.h"
#include "settings/SettingsModel.h"
#include "support/TempHome.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tp {
namespace {

const std::string Program = "/usr/bin/tallyport";
const std::string Exec = "Exec=\"/usr/bin/tallyport\" STARTUP";
const std::string TryExec = "TryExec=/usr/bin/tallyport";

TEST(AutostartEntryTest, OnlyTheProgramsOwnKeysChange) {
    struct Case {
        const char* what;
        std::string existing;
        std::optional<std::string> expected; // nothing: the file is left alone
    };
    const Case cases[] = {
        {"switched off by GNOME, up to date",
         "[Desktop Entry]\nName=Tallyport\n" + Exec + "\n" + TryExec + "\nX-GNOME-Autostart-enabled=false\n",
         std::nullopt},
        {"hidden, program moved",
         "[Desktop Entry]\n# mine\nHidden=true\nExec=\"/opt/old/tallyport\" "
         "STARTUP\nTryExec=/opt/old/tallyport\n"
         "Name[de]=Tallyport\n",
         "[Desktop Entry]\n# mine\nHidden=true\n" + Exec + "\n" + TryExec + "\nName[de]=Tallyport\n"},
        {"written before TryExec, with another group",
         "[Desktop Entry]\n" + Exec + "\nHidden=true\n\n[Desktop Action x]\nExec=other\n",
         "[Desktop Entry]\n" + Exec + "\nHidden=true\n" + TryExec + "\n\n[Desktop Action x]\nExec=other\n"},
        {"not an entry at all", "garbage\n", AutostartEntryText(Program)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdatedAutostartEntry(c.existing, Program), c.expected) << c.what;
    EXPECT_NE(AutostartEntryText(Program).find("\n" + TryExec + "\n"), std::string::npos);
}

TEST(AutostartEntryTest, AStoreKeepsTheUsersOffSwitch) {
    test::TempHome home;
    SettingsModel model;
    model.SetProgramPath(Program);
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    const std::string switchedOff = test::ReadFile(AutostartEntryPath()) + "Hidden=true\n";
    std::ofstream(AutostartEntryPath(), std::ios::trunc) << switchedOff;
    SettingsModel later; // a later run, as after a logon
    later.SetProgramPath(Program);
    ASSERT_TRUE(later.UpdateWindowsRegistry());
    EXPECT_EQ(test::ReadFile(AutostartEntryPath()), switchedOff);
    EXPECT_TRUE(AutostartInstalled());
    EXPECT_TRUE(RemoveAutostart().empty());
    EXPECT_FALSE(AutostartInstalled());
}

} // namespace
} // namespace tp
