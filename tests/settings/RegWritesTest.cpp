#include "settings/RegWrites.h"

#include "platform/Store.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tp {
namespace {

// The log lines after the time stamp and its three blanks, banner and routine lines left out.
std::vector<std::string> ChangeLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto text = line.find("   ");
        if (text != std::string::npos && line.find("REG", text) == text + 3)
            lines.push_back(line.substr(text + 3));
    }
    return lines;
}

TEST(RegWritesTest, ChangesAreLoggedWithTheirOldValueAndRepeatsAreNot) {
    test::TempHome home;
    {
        auto key = StoreKey::Open(SettingsKeyPath, true);
        key->WriteDWord("DBUG", 1);
        ASSERT_TRUE(key->Close());
    }
    DebugOpen();
    ASSERT_TRUE(DebugEnabled());
    {
        auto key = StoreKey::Open(SettingsKeyPath, true);
        RegBool(*key, "RB-G-CRLF", true);
        ASSERT_TRUE(key->Close());
    }
    auto key = StoreKey::Open(SettingsKeyPath, true);
    RegBool(*key, "RB-G-CRLF", true);
    RegBool(*key, "RB-G-CRLF", false);
    RegInt(*key, "WindowXPos", -3);
    RegInt(*key, "WindowXPos", -3);
    RegInt(*key, "WindowXPos", 7);
    RegStr(*key, "ED-G-HDR", "");
    RegStr(*key, "ED-G-HDR", "");
    RegStr(*key, "ED-G-HDR", "a\"b");
    EXPECT_EQ(key->ReadDWord("RB-G-CRLF"), 0u);
    EXPECT_EQ(key->ReadDWord("WindowXPos"), 7u);
    EXPECT_EQ(key->ReadBinary("ED-G-HDR"), "a\"b");
    key->Close();
    DebugClose();

    const std::vector<std::string> expected = {
        "REGBOOL [RB-G-CRLF] NEW=1",  "REGBOOL [RB-G-CRLF] OLD=1 NEW=0",
        "REGINT [WindowXPos] NEW=-3", "REGINT [WindowXPos] OLD=-3 NEW=7",
        "REGSTR [ED-G-HDR] NEW=\"\"", "REGSTR [ED-G-HDR] OLD=\"\" NEW=\"a\"b\"",
    };
    EXPECT_EQ(ChangeLines(test::ReadFile(home.StateHome() + "/tallyport/TLYKDBG.LOG")), expected);
}

} // namespace
} // namespace tp
