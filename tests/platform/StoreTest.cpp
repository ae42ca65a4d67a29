#include "platform/Store.h"

#include "support/TempHome.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tp {
namespace {

constexpr const char* settingsKey = "\\Software\\Norvane\\TallyLink";

class StoreTest : public ::testing::Test {
protected:
    StoreTest() { TakeStoreNotices(); }

    std::vector<std::string> damagedCopies() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(home.ConfigHome() + "/tallyport"))
            if (entry.path().filename().string().starts_with("registry.reg.damaged-"))
                found.push_back(entry.path().string());
        return found;
    }

    test::TempHome home;
};

TEST_F(StoreTest, OpenWithoutCreateFindsNothingAndWritesNothing) {
    EXPECT_EQ(StoreKey::Open(settingsKey, false), nullptr);
    EXPECT_FALSE(std::filesystem::exists(home.StorePath()));
    EXPECT_FALSE(StoreKey::DeleteKey(settingsKey));
}

TEST_F(StoreTest, ValuesOfEachKindComeBackWithTypeAndSize) {
    {
        auto key = StoreKey::Open(settingsKey, true);
        ASSERT_NE(key, nullptr);
        key->WriteDWord("Mode", 0xFFFFFFFFu);
        key->WriteBinary("SG-KB-KEYMAP", std::string(128, '\0'));
        key->WriteBinary("ED-G-HDR", "");
        key->WriteText("A", "Tallyport V1.341");
        // The handle reads its own writes before they are saved.
        EXPECT_EQ(key->ReadDWord("Mode"), 0xFFFFFFFFu);
        EXPECT_TRUE(key->Close());
    }
    auto key = StoreKey::Open(settingsKey, false);
    ASSERT_NE(key, nullptr);
    const struct {
        const char* name;
        StoreValueType type;
        std::size_t size;
    } expected[] = {
        {"Mode", StoreValueType::DWord, 4},      {"SG-KB-KEYMAP", StoreValueType::Binary, 128},
        {"ED-G-HDR", StoreValueType::Binary, 0}, {"A", StoreValueType::Text, 17},
        {"missing", StoreValueType::None, 0},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(key->HasValue(e.name), e.type != StoreValueType::None) << e.name;
        EXPECT_EQ(key->TypeOf(e.name), e.type) << e.name;
        EXPECT_EQ(key->SizeOf(e.name), e.size) << e.name;
    }
    EXPECT_EQ(key->ReadDWord("Mode"), 0xFFFFFFFFu);
    EXPECT_EQ(key->ReadBinary("SG-KB-KEYMAP"), std::string(128, '\0'));
    EXPECT_EQ(key->ReadBinary("ED-G-HDR"), "");
    EXPECT_EQ(key->ReadText("A"), "Tallyport V1.341");
    // A read of the wrong kind answers nothing rather than a converted value.
    EXPECT_EQ(key->ReadDWord("A"), std::nullopt);
    EXPECT_EQ(key->ReadText("ED-G-HDR"), std::nullopt);
    EXPECT_EQ(key->ReadBinary("Mode"), std::nullopt);
    // Names and paths ignore case, as the registry does.
    EXPECT_EQ(key->ReadDWord("mode"), 0xFFFFFFFFu);
    EXPECT_NE(StoreKey::Open("\\SOFTWARE\\norvane\\TallyLink\\", false), nullptr);
}

TEST_F(StoreTest, EveryByteRoundTripsThroughTheFile) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    {
        auto key = StoreKey::Open(settingsKey, true);
        key->WriteText("text", bytes);
        key->WriteBinary("block", bytes);
        key->WriteText(bytes, "name");
    }
    auto key = StoreKey::Open(settingsKey, false);
    EXPECT_EQ(key->ReadText("text"), bytes);
    EXPECT_EQ(key->ReadBinary("block"), bytes);
    EXPECT_EQ(key->ReadText(bytes), "name");
}

TEST_F(StoreTest, ValueNamesKeepTheOrderOfTheirFirstWrite) {
    {
        auto key = StoreKey::Open(settingsKey, true);
        for (const char* name : {"WindowXPos", "WindowYPos", "Port", "Mode", "RB-G-MODE1"})
            key->WriteDWord(name, 1);
    }
    {
        auto key = StoreKey::Open(settingsKey, true);
        key->WriteDWord("windowxpos", 2); // a rewrite keeps its place and first spelling
        EXPECT_TRUE(key->DeleteValue("Port"));
        EXPECT_FALSE(key->DeleteValue("Port"));
        key->WriteText("Port", "COM1"); // deleted and written again: now the last one
    }
    auto key = StoreKey::Open(settingsKey, false);
    EXPECT_EQ(key->ValueNames(),
              (std::vector<std::string>{"WindowXPos", "WindowYPos", "Mode", "RB-G-MODE1", "Port"}));
    EXPECT_EQ(key->ReadDWord("WindowXPos"), 2u);
    EXPECT_EQ(key->TypeOf("Port"), StoreValueType::Text);
}

TEST_F(StoreTest, DeleteKeyTakesEverythingBelowItAndNothingBeside) {
    StoreKey::Open("\\Software\\Norvane\\TallyLink\\Sub", true)->WriteDWord("x", 1);
    StoreKey::Open("\\Software\\Norvane\\TallyLinkOther", true)->WriteDWord("y", 2);
    StoreKey::Open("\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", true)->WriteText("Tallyport", "t");

    EXPECT_TRUE(StoreKey::DeleteKey(settingsKey));
    EXPECT_EQ(StoreKey::Open(settingsKey, false), nullptr);
    EXPECT_EQ(StoreKey::Open("\\Software\\Norvane\\TallyLink\\Sub", false), nullptr);
    EXPECT_EQ(StoreKey::Open("\\Software\\Norvane\\TallyLinkOther", false)->ReadDWord("y"), 2u);
    EXPECT_NE(StoreKey::Open("\\Software\\Norvane", false), nullptr);
    EXPECT_FALSE(StoreKey::DeleteKey(settingsKey));
    EXPECT_FALSE(StoreKey::DeleteKey("\\"));
    EXPECT_EQ(StoreKey::Open("\\Software\\\\Norvane", true), nullptr);
}

TEST_F(StoreTest, ACreatedKeyExistsWithoutValues) {
    ASSERT_NE(StoreKey::Open(settingsKey, true), nullptr);
    auto key = StoreKey::Open(settingsKey, false);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->ValueNames().empty());
}

TEST_F(StoreTest, OverlappingHandlesKeepEachOthersWrites) {
    auto first = StoreKey::Open(settingsKey, true);
    auto second = StoreKey::Open(settingsKey, true);
    first->WriteDWord("first", 1);
    second->WriteDWord("second", 2);
    second->DeleteValue("never-there");
    EXPECT_TRUE(second->Close());
    EXPECT_TRUE(first->Close());
    auto key = StoreKey::Open(settingsKey, false);
    EXPECT_EQ(key->ValueNames(), (std::vector<std::string>{"second", "first"}));
}

TEST_F(StoreTest, ConcurrentWriterProcessesLoseNothing) {
    constexpr int writers = 4;
    constexpr int valuesEach = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int v = 0; v < valuesEach; ++v) {
                auto key = StoreKey::Open(settingsKey, true);
                ok = key != nullptr && ok;
                if (key) {
                    key->WriteDWord("w" + std::to_string(w) + "-" + std::to_string(v),
                                    static_cast<std::uint32_t>(v));
                    ok = key->Close() && ok;
                }
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto key = StoreKey::Open(settingsKey, false);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->ValueNames().size(), static_cast<std::size_t>(writers * valuesEach));
    for (int w = 0; w < writers; ++w)
        for (int v = 0; v < valuesEach; ++v)
            EXPECT_EQ(key->ReadDWord("w" + std::to_string(w) + "-" + std::to_string(v)),
                      static_cast<std::uint32_t>(v));
    EXPECT_TRUE(TakeStoreNotices().empty());
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    StoreKey::Open(settingsKey, true)->WriteDWord("RB-G-CRLF", 1);
    const std::string good = test::ReadFile(home.StorePath());
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", std::string("\x7f"
                                "ELF\x02\x01\x01\0\0garbage",
                                16)},
        {"wrong header", "Windows Registry Editor Version 5.00\n" + good.substr(good.find('\n') + 1)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& copy : damagedCopies())
            std::filesystem::remove(copy);
        test::WriteFile(home.StorePath(), c.content);

        EXPECT_EQ(StoreKey::Open(settingsKey, false), nullptr);
        const auto notices = TakeStoreNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(home.StorePath() + " is damaged"), std::string::npos) << notices[0];
        const auto copies = damagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(test::ReadFile(copies[0]), c.content);
        EXPECT_NE(notices[0].find(copies[0]), std::string::npos);

        // The store works again at once.
        StoreKey::Open(settingsKey, true)->WriteDWord("RB-G-CRLF", 1);
        EXPECT_EQ(StoreKey::Open(settingsKey, false)->ReadDWord("RB-G-CRLF"), 1u);
        EXPECT_TRUE(TakeStoreNotices().empty());
    }
}

TEST_F(StoreTest, StoreKeptAsASymbolicLinkStaysALink) {
    const std::string elsewhere = home.Root() + "/dotfiles/registry.reg";
    StoreKey::Open(settingsKey, true)->WriteDWord("first", 1);
    std::filesystem::create_directories(home.Root() + "/dotfiles");
    std::filesystem::rename(home.StorePath(), elsewhere);
    std::filesystem::create_symlink(elsewhere, home.StorePath());

    StoreKey::Open(settingsKey, true)->WriteDWord("second", 2);
    EXPECT_TRUE(std::filesystem::is_symlink(home.StorePath()));
    EXPECT_NE(test::ReadFile(elsewhere).find("\"second\"=dword:00000002"), std::string::npos);
}

// A store that is there but cannot be read is told from one that is missing, with the reason; it is
// neither moved aside as damaged nor replaced.
TEST_F(StoreTest, UnreadableStoreIsToldApartFromAMissingOne) {
    namespace fs = std::filesystem;
    EXPECT_EQ(StoreReadProblem(), std::nullopt);
    StoreKey::Open(settingsKey, true)->WriteDWord("kept", 7);
    EXPECT_EQ(StoreReadProblem(), std::nullopt);
    const std::string aside = home.Root() + "/store-aside";
    fs::rename(home.StorePath(), aside);
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
    };
    const Case cases[] = {
        {"folder", [&] { fs::create_directory(home.StorePath()); }, "Is a directory"},
        {"link loop", [&] { fs::create_symlink("registry.reg", home.StorePath()); },
         "Too many levels of symbolic links"},
        {"no permission",
         [&] {
             fs::copy_file(aside, home.StorePath());
             fs::permissions(home.StorePath(), fs::perms::none);
         },
         "Permission denied"},
    };
    for (const auto& c : cases) {
        if (std::string(c.what) == "no permission" && ::geteuid() == 0)
            continue; // root reads it all the same
        c.make();
        const auto problem = StoreReadProblem();
        ASSERT_TRUE(problem) << c.what;
        EXPECT_NE(problem->find(home.StorePath()), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;
        EXPECT_EQ(StoreKey::Open(settingsKey, true), nullptr) << c.what;
        EXPECT_NE(LastStoreProblem().find(c.reason), std::string::npos) << LastStoreProblem();
        EXPECT_TRUE(damagedCopies().empty());
        fs::remove(home.StorePath());
    }
}

TEST_F(StoreTest, FailedSaveIsReportedAndLeavesTheFileAsItWas) {
    StoreKey::Open(settingsKey, true)->WriteDWord("kept", 7);
    // A folder where the temporary file must go makes the save fail, for root too.
    std::filesystem::create_directory(home.StorePath() + ".tmp");
    auto key = StoreKey::Open(settingsKey, false);
    ASSERT_NE(key, nullptr);
    key->WriteDWord("new", 1);
    EXPECT_FALSE(key->Close());
    auto after = StoreKey::Open(settingsKey, false);
    EXPECT_EQ(after->ReadDWord("kept"), 7u);
    EXPECT_FALSE(after->HasValue("new"));
}

} // namespace
} // namespace tp
