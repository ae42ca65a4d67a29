#include "typing/WaylandSession.h"

#include "platform/Store.h"
#include "support/TempHome.h"
#include "support/Xvfb.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace tp {
namespace {

TEST(WaylandSessionWarning, IsGivenOnlyInAWaylandSession) {
    struct Case {
        const char* waylandDisplay;
        const char* sessionType;
        bool warned;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},  {nullptr, "x11", false},      {"", "x11", false},
        {"", "tty", false},         {"wayland-0", nullptr, true}, {"wayland-0", "x11", true},
        {nullptr, "wayland", true}, {"", "wayland", true},
    };
    for (const auto& c : cases) {
        const std::string warning = WaylandSessionWarning(c.waylandDisplay, c.sessionType);
        EXPECT_EQ(!warning.empty(), c.warned) << (c.waylandDisplay ? c.waylandDisplay : "(unset)") << " "
                                              << (c.sessionType ? c.sessionType : "(unset)");
    }
    // It names what still works.
    EXPECT_NE(WaylandSessionWarning("wayland-0", nullptr).find("X11 applications"), std::string::npos);
}

std::string errorsOf(const std::string& environment, const std::string& arguments,
                     const std::string& display = "") {
    const std::string command = "env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE DISPLAY=" + display + " " +
                                environment + " " + TALLYPORT_CLI + " " + arguments + " 2>&1 >/dev/null";
    std::string text;
    std::FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 256> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        text.append(buffer.data(), n);
    pclose(pipe);
    return text;
}

TEST(WaylandSessionWarning, TypeAndWedgeSayItOnStandardErrorAndInTheDebugLog) {
    test::TempHome home;
    {
        auto key = StoreKey::Open("\\Software\\Norvane\\TallyLink", true);
        ASSERT_TRUE(key);
        key->WriteDWord("DBUG", 1);
        ASSERT_TRUE(key->Close());
    }
    test::Xvfb server;
    ASSERT_TRUE(server.Ok()) << server.Error();
    const std::string display = server.DisplayName();
    const std::string warning = "warning: " + WaylandSessionWarning("wayland-0", nullptr);
    // A Wayland session whose compositor (here: none) offers no virtual keyboard types through X11.
    EXPECT_NE(errorsOf("WAYLAND_DISPLAY=wayland-tallyport-none", "type a", display).find(warning),
              std::string::npos);
    EXPECT_NE(errorsOf("XDG_SESSION_TYPE=wayland", "type --backend x11 a", display).find(warning),
              std::string::npos);
    EXPECT_EQ(errorsOf("XDG_SESSION_TYPE=x11", "type a", display).find("warning"), std::string::npos);
    // Nothing to type into at all: said plainly, whichever back end was asked for.
    EXPECT_NE(errorsOf("WAYLAND_DISPLAY=wayland-tallyport-none", "type a").find("cannot open the X display"),
              std::string::npos);
    EXPECT_NE(errorsOf("", "type --backend wayland a").find("no Wayland session"), std::string::npos);
    // The print back end types into no desktop at all.
    EXPECT_EQ(errorsOf("WAYLAND_DISPLAY=wayland-0", "type --backend print a"), "");

    std::ifstream log(home.StateHome() + "/tallyport/TLYKDBG.LOG");
    const std::string logged{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(logged.find(WaylandSessionWarning("wayland-0", nullptr)), std::string::npos);
}

} // namespace
} // namespace tp
