#include "platform/Store.h"
#include "settings/SettingsModel.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace tp {
namespace {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

class SettingsCliTest : public ::testing::Test {
protected:
    CliResult Cli(const std::string& arguments) {
        const std::string out = home.Root() + "/out.txt", err = home.Root() + "/err.txt";
        const int raw =
            std::system((std::string(TALLYPORT_CLI) + " " + arguments + " >" + out + " 2>" + err).c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadFile(out), test::ReadFile(err)};
    }
    std::string Path(const std::string& name) const { return home.Root() + "/" + name; }

    test::TempHome home;
};

TEST_F(SettingsCliTest, ConfigBlockOfTheShippedSettings) {
    const auto result = Cli("config-block");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "40 06 40 01 40 06 40 06 C0 3F 04 00 00 00 43 4F\n");
}

TEST_F(SettingsCliTest, SetGetAndTheRangeMessage) {
    EXPECT_EQ(Cli("settings set ED-I-LMIN 12").status, 0);
    EXPECT_EQ(Cli("settings get ED-I-LMIN").out, "12\n");
    const auto refused = Cli("settings set ED-I-LMIN 1");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(
        refused.err,
        "tallyport-cli: You did not enter a number in the range 2...64 !\nPrevious value will be used.\n");
    EXPECT_EQ(Cli("settings get ED-I-LMIN").out, "12\n");
    EXPECT_EQ(Cli("config-block").out, "40 0C 40 01 40 06 40 06 C0 3F 04 00 00 00 5B 57\n");
    EXPECT_EQ(Cli("settings get NO-SUCH").status, 1);
    EXPECT_EQ(Cli("settings set VA-SCAMOD R").status, 0);
    EXPECT_EQ(Cli("settings get CO-FS-F1").out, "1\n");
    EXPECT_EQ(Cli("settings set CO-FS-F1 4").status, 0); // Time/Date exists for the R-4020
    EXPECT_EQ(Cli("settings get CO-FS-F1").out, "4\n");
    EXPECT_EQ(Cli("settings list").out.find("WindowXPos=220\nWindowYPos=107\nPort=\nMode=0\n"), 0u);
    // Only the tray program starts at logon, and only it says where it lives.
    EXPECT_FALSE(StoreKey::Open(AutostartKeyPath, false));
    EXPECT_EQ(test::ReadFile(home.ConfigHome() + "/autostart/tallyport.desktop"), "");
}

TEST_F(SettingsCliTest, ExportImportAndTheOverlayThatIsNotStored) {
    ASSERT_EQ(Cli("export-options " + Path("opts")).status, 0); // ".reg" added
    const std::string exported = test::ReadFile(Path("opts.reg"));
    EXPECT_NE(exported.find("\"ED-I-LMIN\"=hex:36\r\n"), std::string::npos);

    test::WriteFile(Path("overlay.reg"),
                    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n"
                    "\"ED-I-LMIN\"=hex:31,30\r\n\"CB-I-CDC\"=dword:00000001\r\n");
    const std::string storeBefore = test::ReadFile(home.StorePath());
    EXPECT_EQ(Cli("config-block --options " + Path("overlay.reg")).out.substr(0, 6), "40 8A ");
    EXPECT_EQ(Cli("settings get ED-I-LMIN --options " + Path("overlay.reg")).out, "10\n");
    EXPECT_EQ(Cli("export-options --options " + Path("overlay.reg") + " " + Path("over.reg")).status, 0);
    EXPECT_NE(test::ReadFile(Path("over.reg")).find("\"ED-I-LMIN\"=hex:31,30\r\n"), std::string::npos);
    EXPECT_EQ(test::ReadFile(home.StorePath()), storeBefore);

    EXPECT_EQ(Cli("import-options " + Path("overlay.reg")).status, 0);
    EXPECT_EQ(Cli("settings get ED-I-LMIN").out, "10\n");

    test::WriteFile(Path("bad.reg"), "REGEDIT4\r\n");
    const auto bad = Cli("import-options " + Path("bad.reg"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Invalid file format!"), std::string::npos);
    const auto missing = Cli("import-options " + Path("missing.reg"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Unable to read options file!"), std::string::npos);
    EXPECT_EQ(Cli("config-block --options " + Path("bad.reg")).status, 1);
}

} // namespace
} // namespace tp
