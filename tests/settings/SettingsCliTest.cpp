#include "platform/Store.h"
#include "settings/SettingsModel.h"
#include "support/TempHome.h"

#include <filesystem>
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
    // `environment` goes before the command, as "VAR=value" words or an "env ..." call.
    CliResult Cli(const std::string& arguments, const std::string& environment = "") {
        const std::string out = home.Root() + "/out.txt", err = home.Root() + "/err.txt";
        const int raw = std::system(
            (environment + " " + TALLYPORT_CLI + " " + arguments + " >" + out + " 2>" + err).c_str());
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
    // A value that starts with a dash follows "--"; without it the dash word is an unknown option.
    EXPECT_EQ(Cli("settings set ED-G-HDR -- -A").status, 0);
    EXPECT_EQ(Cli("settings get ED-G-HDR").out, "-A\n");
    EXPECT_EQ(Cli("settings set ED-G-HDR -B").status, 2);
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

// Settings that exist but cannot be read stop every command that would use them, with the reason: no
// empty value, no download formatted by the defaults.
TEST_F(SettingsCliTest, UnreadableStoreIsAnErrorNotDefaults) {
    std::filesystem::create_directories(home.StorePath());
    for (const char* command : {"settings get ED-G-HDR", "settings list", "settings set ED-G-HDR x",
                                "config-block", "download --port COM1 --out data.txt"}) {
        const auto result = Cli(command);
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_EQ(result.out, "") << command;
        EXPECT_NE(result.err.find("cannot be read"), std::string::npos) << command << ": " << result.err;
        EXPECT_NE(result.err.find("Is a directory"), std::string::npos) << command << ": " << result.err;
    }
    EXPECT_TRUE(std::filesystem::is_directory(home.StorePath()));
}

TEST_F(SettingsCliTest, StoredPortIsShown) {
    StoreKey::Open(SettingsKeyPath, true)->WriteBinary("Port", "COM3");
    EXPECT_EQ(Cli("settings get Port").out, "COM3\n");
    EXPECT_NE(Cli("settings list").out.find("\nPort=COM3\n"), std::string::npos);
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

// Each set stores its one value under the store's lock: concurrent commands changing different values
// all keep their change, as every one of them reports success.
// The first round meets a store that is not installed yet, where one of them stores all settings.
TEST_F(SettingsCliTest, ConcurrentSetsOfDifferentValuesLoseNothing) {
    const char* names[] = {"ED-G-HDR", "ED-G-TRL", "ED-A-HDR", "ED-K-TRL"};
    for (int round = 0; round < 5; ++round) {
        std::string script;
        for (const char* name : names)
            script += "(" + std::string(TALLYPORT_CLI) + " settings set " + name + " r" +
                      std::to_string(round) + name + "; echo $? >>" + Path("status") + ") & ";
        std::remove(Path("status").c_str());
        ASSERT_EQ(std::system((script + "wait").c_str()), 0);
        EXPECT_EQ(test::ReadFile(Path("status")), "0\n0\n0\n0\n");
        for (const char* name : names)
            EXPECT_EQ(Cli(std::string("settings get ") + name).out, "r" + std::to_string(round) + name + "\n")
                << "round " << round;
    }
}

TEST_F(SettingsCliTest, OneSetStoresTheWholeRadioGroupAndAFreshStoreWhole) {
    EXPECT_EQ(Cli("settings set RB-G-CR 1").status, 0);
    auto key = StoreKey::Open(SettingsKeyPath, false);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->HasValue("RB-N-STST4")) << "a set into an empty store stores every setting";
    EXPECT_EQ(Cli("settings set RB-G-LF 1").status, 0);
    EXPECT_EQ(Cli("settings get RB-G-CR").out, "0\n");
    EXPECT_EQ(Cli("settings get RB-G-LF").out, "1\n");
    EXPECT_EQ(Cli("settings set RB-G-CRLF 1").status, 0);
    EXPECT_EQ(Cli("settings get RB-G-LF").out, "0\n");
    EXPECT_EQ(Cli("settings get RB-G-CRLF").out, "1\n");
}

// With logging off a command never needs the state folder; with logging on it stops with the reason.
TEST_F(SettingsCliTest, StateFolderIsNeededOnlyForLogging) {
    const std::string blocked = "XDG_STATE_HOME=" + Path("state-is-a-file");
    test::WriteFile(Path("state-is-a-file"), "");
    EXPECT_EQ(Cli("settings set ED-I-LMIN 12", blocked).status, 0);
    EXPECT_EQ(Cli("settings get ED-I-LMIN", blocked).out, "12\n");
    EXPECT_EQ(Cli("config-block", "env -u HOME -u XDG_STATE_HOME").status, 0);

    StoreKey::Open(SettingsKeyPath, true)->WriteDWord("DBUG", 1);
    const auto logging = Cli("config-block", blocked);
    EXPECT_EQ(logging.status, 1);
    EXPECT_EQ(logging.err, "DEBUG ERROR: Cannot open file " + Path("state-is-a-file") +
                               "/tallyport/TLYKDBG.LOG. Program will not run. (Not a directory)\n");
}

TEST_F(SettingsCliTest, SetTimeIsRefusedForTheScannerWithoutAClock) {
    const auto refused = Cli("set-time --port COM1 --model R-4080");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "tallyport-cli: set-time: the R-4080 has no clock; only an R-4020's clock can be "
                           "set\nTry 'tallyport-cli --help'.\n");
    // The R-4020 goes on to the port (which does not exist here).
    EXPECT_EQ(Cli("set-time --port COM1 --model R-4020").err.find("R-4080"), std::string::npos);
}

// An options file laid over the settings matches value names as the store does, whatever their case.
TEST_F(SettingsCliTest, OptionsOverlayAndImportMatchNamesAlike) {
    test::WriteFile(Path("lower.reg"), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n"
                                       "\"ed-i-lmin\"=hex:31,30\r\n\"Cb-I-cDc\"=dword:00000001\r\n");
    const auto overlaid = Cli("config-block --options " + Path("lower.reg"));
    EXPECT_EQ(overlaid.status, 0) << overlaid.err;
    ASSERT_EQ(Cli("import-options " + Path("lower.reg")).status, 0);
    EXPECT_EQ(Cli("config-block").out, overlaid.out);
    EXPECT_EQ(Cli("settings get ED-I-LMIN").out, "10\n");
}

} // namespace
} // namespace tp
