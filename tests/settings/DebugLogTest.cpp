#include "settings/DebugLog.h"

#include "platform/Store.h"
#include "support/TempHome.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace tp {
namespace {

constexpr const char* settingsKey = "\\Software\\Norvane\\TallyLink";

// "mm/dd/yy hh:mm:ss" and three blanks.
bool hasTimeStamp(const std::string& line) {
    const std::string shape = "99/99/99 99:99:99   ";
    if (line.size() < shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i])
            return false;
    return true;
}

class DebugLogTest : public ::testing::Test {
protected:
    ~DebugLogTest() override { DebugClose(); }

    std::string defaultLog() const { return home.StateHome() + "/tallyport/TLYKDBG.LOG"; }

    static void storeSwitches(std::optional<std::uint32_t> on, std::optional<std::string> fileName = {}) {
        auto key = StoreKey::Open(settingsKey, true);
        if (on)
            key->WriteDWord("DBUG", *on);
        if (fileName)
            key->WriteText("DBUGFN", *fileName);
    }

    // The lines of the log without their time stamps; fails on a line that lacks one.
    static std::vector<std::string> textsOf(const std::string& path) {
        const std::string content = test::ReadFile(path);
        std::vector<std::string> texts;
        std::size_t start = 0;
        while (start < content.size()) {
            const auto end = content.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "a line without CR LF";
            if (end == std::string::npos)
                break;
            const std::string line = content.substr(start, end - start);
            EXPECT_TRUE(hasTimeStamp(line)) << line;
            texts.push_back(hasTimeStamp(line) ? line.substr(20) : line);
            start = end + 2;
        }
        return texts;
    }

    test::TempHome home;
};

const std::vector<std::string> banner = {
    "",
    "",
    "",
    "Tallyport V1.341",
    "Copyright (C) Norvane. Tallyport for Linux is provided as is, without "
    "warranty of any kind.",
    "",
    "This file was created to debug the application.",
    "Please send this file to the Norvane support team "
    "(support@norvane.example) for further",
    "analysis. Thank you.",
    ""};

TEST(DebugLogLineTest, LineIsDateTimeThreeBlanksTextCrLf) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 6;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    EXPECT_EQ(DebugFormatLine(when, "X"), "12/06/26 09:05:07   X\r\n");
    EXPECT_EQ(DebugFormatLine(when, ""), "12/06/26 09:05:07   \r\n");
    when.tm_hour = 23;
    EXPECT_EQ(DebugFormatLine(when, "late"), "12/06/26 23:05:07   late\r\n");
}

TEST_F(DebugLogTest, WithoutSwitchesTheFileIsCreatedEmptyAndStaysEmpty) {
    DebugOpen();
    EXPECT_EQ(DebugStartError(), "");
    EXPECT_FALSE(DebugEnabled());
    EXPECT_EQ(DebugFileName(), defaultLog());
    DebugWriteBanner();
    DebugWrite("ignored");
    DebugClose();
    EXPECT_TRUE(std::filesystem::exists(defaultLog()));
    EXPECT_EQ(std::filesystem::file_size(defaultLog()), 0u);
    EXPECT_FALSE(std::filesystem::exists(home.StorePath())) << "the log must not create the settings key";
}

TEST_F(DebugLogTest, ZeroSwitchKeepsLoggingOff) {
    storeSwitches(0u);
    DebugOpen();
    DebugWrite("ignored");
    DebugClose();
    EXPECT_EQ(std::filesystem::file_size(defaultLog()), 0u);
}

TEST_F(DebugLogTest, SecondStartAppendsItsBannerAfterTheFirstRun) {
    storeSwitches(1u);
    for (const char* run : {"first run", "second run"}) {
        DebugOpen();
        ASSERT_EQ(DebugStartError(), "");
        ASSERT_TRUE(DebugEnabled());
        DebugWriteBanner();
        DebugWrite(run);
        DebugClose();
    }
    std::vector<std::string> expected;
    for (const char* run : {"first run", "second run"}) {
        expected.insert(expected.end(), banner.begin(), banner.end());
        expected.push_back(run);
        expected.push_back("Debug.finalization");
    }
    EXPECT_EQ(textsOf(defaultLog()), expected);
}

TEST_F(DebugLogTest, FileNameSwitchReplacesTheDefault) {
    const std::string own = home.Root() + "/own.log";
    storeSwitches(1u, own);
    DebugOpen();
    DebugWrite("here");
    DebugClose();
    EXPECT_EQ(textsOf(own), (std::vector<std::string>{"here", "Debug.finalization"}));
    EXPECT_FALSE(std::filesystem::exists(defaultLog()));
}

TEST_F(DebugLogTest, FileInAMissingFolderStopsTheStartWithTheSystemsReason) {
    const std::string path = home.Root() + "/no-such-folder/TLYKDBG.LOG";
    const std::string stop =
        "Cannot open file " + path + ". Program will not run. (No such file or directory)";
    const struct {
        std::uint32_t on;
        DebugFileUse use;
        const char* expected; // nullptr: no start error
    } cases[] = {
        {1u, DebugFileUse::AlwaysOpen, "stop"},
        {0u, DebugFileUse::AlwaysOpen, "stop"}, // the desktop program opens the file with logging off too
        {1u, DebugFileUse::OnlyWhenLogging, "stop"},
        {0u, DebugFileUse::OnlyWhenLogging, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "DBUG=" << c.on << " always=" << (c.use == DebugFileUse::AlwaysOpen));
        storeSwitches(c.on, path);
        DebugOpen(c.use);
        EXPECT_EQ(DebugStartError(), c.expected ? stop : "");
        EXPECT_FALSE(DebugEnabled());
        DebugWrite("ignored");
        DebugClose();
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// A command with logging off must run where the state folder cannot be made: it never touches it.
TEST_F(DebugLogTest, CommandWithLoggingOffLeavesTheStateFolderAlone) {
    std::filesystem::remove_all(home.StateHome());
    test::WriteFile(home.StateHome(), "a file where the state folder belongs");
    DebugOpen(DebugFileUse::OnlyWhenLogging);
    EXPECT_EQ(DebugStartError(), "");
    EXPECT_EQ(DebugFileName(), defaultLog());
    DebugWriteBanner();
    DebugClose();
    EXPECT_EQ(test::ReadFile(home.StateHome()), "a file where the state folder belongs");

    storeSwitches(1u);
    DebugOpen(DebugFileUse::OnlyWhenLogging);
    EXPECT_EQ(DebugStartError(),
              "Cannot open file " + defaultLog() + ". Program will not run. (Not a directory)");
}

TEST_F(DebugLogTest, SwitchOfTheWrongTypeStopsTheStartAndNamesTheValue) {
    const struct {
        const char* name;
        void (*store)(StoreKey&);
        const char* expected;
    } cases[] = {
        {"DBUG", [](StoreKey& k) { k.WriteText("DBUG", "1"); }, "an integer"},
        {"DBUG", [](StoreKey& k) { k.WriteBinary("DBUG", "\x01"); }, "an integer"},
        {"DBUGFN", [](StoreKey& k) { k.WriteDWord("DBUGFN", 1); }, "a text"},
        {"DBUGFN", [](StoreKey& k) { k.WriteBinary("DBUGFN", "/tmp/x.log"); }, "a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreKey::DeleteKey(settingsKey);
        {
            auto key = StoreKey::Open(settingsKey, true);
            if (std::string(c.name) == "DBUGFN")
                key->WriteDWord("DBUG", 1);
            c.store(*key);
        }
        const std::string storeBefore = test::ReadFile(home.StorePath());
        DebugOpen();
        EXPECT_EQ(DebugStartError(), std::string("The value \"") + c.name + "\" of the settings key " +
                                         settingsKey + " is not " + c.expected + ". Program will not run.");
        EXPECT_FALSE(DebugEnabled());
        DebugWrite("ignored");
        DebugClose();
        EXPECT_EQ(test::ReadFile(home.StorePath()), storeBefore);
        EXPECT_FALSE(std::filesystem::exists(defaultLog()));
    }
}

TEST_F(DebugLogTest, WriteFailureBeforeStartUpEndsIsKeptForTheStart) {
    storeSwitches(1u, "/dev/full");
    DebugOpen();
    ASSERT_EQ(DebugStartError(), "");
    DebugWriteBanner();
    EXPECT_EQ(DebugStartError(), "Cannot write to file /dev/full. Program will not run.");
    EXPECT_FALSE(DebugEnabled());
}

TEST_F(DebugLogTest, WriteFailureAfterStartUpStopsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    storeSwitches(1u, "/dev/full");
    EXPECT_EXIT(
        {
            DebugOpen();
            DebugSetFatal([](const std::string& text) { std::fprintf(stderr, "told: %s\n", text.c_str()); });
            DebugWrite("lost");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "told: Cannot write to file /dev/full\\. Program stopped\\.");
}

TEST_F(DebugLogTest, ClosingIgnoresAFailedFinalLine) {
    storeSwitches(1u, "/dev/full");
    DebugOpen();
    bool told = false;
    DebugSetFatal([&told](const std::string&) { told = true; });
    DebugClose(); // must neither stop the program nor show anything
    EXPECT_FALSE(told);
    EXPECT_FALSE(DebugEnabled());
}

} // namespace
} // namespace tp
