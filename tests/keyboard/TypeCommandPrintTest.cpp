#include "support/Xvfb.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>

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
    int status = -1;
    const std::string text =
        output(std::string(TALLYPORT_CLI) + " type --backend print --terminator return 'a\\x41'", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text, "down 65\nup 65\ndown 16\ndown 65\nup 65\nup 16\ndown 13\nup 13\n");
}

TEST(TypeCommandPrint, RejectsBadEscapesAndUnknownBackEnds) {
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
