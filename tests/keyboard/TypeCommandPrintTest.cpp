#include "support/TempHome.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace tp {
namespace {

std::string output(const std::string& command, int& status) {
    std::string text;
    std::FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 256> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        text.append(buffer.data(), n);
    status = pclose(pipe);
    return text;
}

TEST(TypeCommandPrint, WritesOneLinePerKeyEvent) {
    test::TempHome home;
    int status = -1;
    // Without stored settings the terminator is Return; --terminator overrides it.
    EXPECT_EQ(output(std::string(TALLYPORT_CLI) + " type --backend print 'a\\x41'", status),
              "down 65\nup 65\ndown 16\ndown 65\nup 65\nup 16\ndown 13\nup 13\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output(std::string(TALLYPORT_CLI) + " type --backend print --terminator none '\\\\'", status),
              "down 220\nup 220\n");
}

TEST(TypeCommandPrint, TypesWithTheStoredKeyMapEmulationAndTerminator) {
    test::TempHome home;
    const std::string cli = TALLYPORT_CLI;
    std::string keyMap = "00 00 00 00 58 00 02 00"; // SOH: Ctrl+X
    for (int entry = 2; entry < 32; ++entry)
        keyMap += " 00 00 00 00";
    int status = -1;
    for (const std::string& setting :
         std::vector<std::string>{"CB-KB-FKE 1", "RB-KB-TAB 1", "SG-KB-KEYMAP '" + keyMap + "'"}) {
        output(cli + " settings set " + setting, status);
        ASSERT_EQ(status, 0) << setting;
    }
    EXPECT_EQ(output(cli + " type --backend print 'a\\x01\\x02'", status),
              "down 65\nup 65\ndown 17\ndown 88\nup 88\nup 17\ndown 9\nup 9\n");
}

TEST(TypeCommandPrint, RejectsBadEscapesAndUnknownBackEnds) {
    test::TempHome home;
    int status = -1;
    for (const char* arguments : {"type --backend print 'a\\q'", "type --backend print 'a\\x4'",
                                  "type --backend uinput a", "type --terminator space a", "type"}) {
        EXPECT_EQ(output(std::string(TALLYPORT_CLI) + " " + arguments + " 2>/dev/null", status), "")
            << arguments;
        EXPECT_EQ(WEXITSTATUS(status), 2) << arguments;
    }
}

} // namespace
} // namespace tp
