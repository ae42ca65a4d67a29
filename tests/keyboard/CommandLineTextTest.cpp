#include "support/TempHome.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>

namespace tp {
namespace {

struct CliRun {
    std::string output; // standard output and error
    int status = -1;
};

CliRun cli(const std::string& locale, const std::string& arguments) {
    const std::string command = "env LC_ALL=" + locale + " " + TALLYPORT_CLI + " " + arguments + " 2>&1";
    CliRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 256> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// "é" as a UTF-8 terminal sends it; the program's text holds it as the one byte E9.
const std::string eAcuteUtf8 = "\xC3\xA9";

TEST(CommandLineText, TypeDecodesTheLocaleTextAndKeepsEscapesAsBytes) {
    test::TempHome home;
    const std::string typeE9 = cli("C.UTF-8", "type --backend print --terminator none '\\xe9'").output;
    ASSERT_NE(typeE9, "");
    for (const char* locale : {"C.UTF-8", "C"})
        EXPECT_EQ(cli(locale, "type --backend print --terminator none '" + eAcuteUtf8 + "'").output, typeE9)
            << locale;
    // The escape is read after the decoding, so it is never taken for a character of the locale.
    EXPECT_EQ(cli("C.UTF-8", "type --backend print --terminator none '\\xc3\\xa9'").output,
              cli("C.UTF-8", "type --backend print --terminator none '\\xc3'").output +
                  cli("C.UTF-8", "type --backend print --terminator none '\\xa9'").output);
}

TEST(CommandLineText, TextOutsideLatin1IsRefusedByEveryCommandThatTakesText) {
    test::TempHome home;
    const std::string euro = "\xE2\x82\xAC";
    const struct {
        std::string arguments;
        std::string what;
    } cases[] = {
        {"type --backend print 'a" + euro + "'", "TEXT"},
        {"send-user-id --port COM1 --model R-4080 --user-id '" + euro + "1'", "--user-id"},
        {"settings set ED-G-UID '" + euro + "'", "VALUE"},
    };
    for (const auto& c : cases) {
        const CliRun run = cli("C.UTF-8", c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.what + ": the character \"" + euro + "\" (U+20AC)"), std::string::npos)
            << run.output;
    }
    const CliRun raw = cli("C.UTF-8", "type --backend print 'Gr\xFC\xDF'");
    EXPECT_EQ(raw.status, 2);
    EXPECT_NE(raw.output.find("byte 0xFC at character 3 is not UTF-8 text"), std::string::npos) << raw.output;
}

TEST(CommandLineText, SettingsStoreTheLatin1Text) {
    test::TempHome home;
    ASSERT_EQ(cli("C.UTF-8", "settings set ED-G-UID 'Caf" + eAcuteUtf8 + "'").status, 0);
    EXPECT_EQ(cli("C.UTF-8", "settings get ED-G-UID").output, "Caf\xE9\n");
}

} // namespace
} // namespace tp
