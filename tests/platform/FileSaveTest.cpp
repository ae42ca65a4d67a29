#include "platform/FileSave.h"

#include "support/FileSizeLimit.h"
#include "support/TempHome.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tp {
namespace {

namespace fs = std::filesystem;

// Files in FOLDER besides the ones named.
std::vector<std::string> Others(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(names.begin(), names.end(), name) == names.end())
            found.push_back(name);
    }
    return found;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(SaveFileReplacing, ReplacesTheFileKeepingItsPermissions) {
    test::TempHome home;
    const std::string path = home.Root() + "/data.txt";
    test::WriteFile(path, "old contents, longer than the new ones");
    ::chmod(path.c_str(), 0640);

    const FileResult saved = SaveFileReplacing(path, "new");
    ASSERT_TRUE(saved.Ok()) << saved.Reason();
    EXPECT_EQ(test::ReadFile(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_TRUE(Others(home.Root(), {"data.txt", "config", "state", "runtime", "ports"}).empty());
}

TEST(SaveFileReplacing, NewFileGetsTheUsualMode) {
    test::TempHome home;
    const mode_t mask = ::umask(022);
    const std::string path = home.Root() + "/new.txt";
    EXPECT_TRUE(SaveFileReplacing(path, std::string("a\0b", 3)).Ok());
    ::umask(mask);
    EXPECT_EQ(test::ReadFile(path), std::string("a\0b", 3));
    EXPECT_EQ(ModeOf(path), 0644u);
}

TEST(SaveFileReplacing, ALinkStaysALinkToTheSavedFile) {
    test::TempHome home;
    fs::create_directory(home.Root() + "/real");
    test::WriteFile(home.Root() + "/real/data.txt", "old");
    fs::create_symlink("real/data.txt", home.Root() + "/link.txt");

    ASSERT_TRUE(SaveFileReplacing(home.Root() + "/link.txt", "new").Ok());
    EXPECT_TRUE(fs::is_symlink(home.Root() + "/link.txt"));
    EXPECT_EQ(test::ReadFile(home.Root() + "/real/data.txt"), "new");
}

TEST(SaveFileReplacing, AFailedSaveLeavesTheOldFileAsItWas) {
    test::TempHome home;
    const std::string path = home.Root() + "/data.txt";
    test::WriteFile(path, "the old scans");
    FileResult saved;
    {
        const test::FileSizeLimit limit(4096);
        saved = SaveFileReplacing(path, std::string(64 * 1024, 'x'));
    }
    EXPECT_EQ(saved.error, EFBIG);
    EXPECT_EQ(saved.Reason(), "File too large");
    EXPECT_EQ(test::ReadFile(path), "the old scans");
    EXPECT_TRUE(Others(home.Root(), {"data.txt", "config", "state", "runtime", "ports"}).empty());
}

TEST(SaveFileReplacing, ReportsWhyATargetCannotBeWritten) {
    test::TempHome home;
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {home.Root() + "/missing/data.txt", ENOENT},
        {home.Root(), EISDIR},
        {"/dev/full", ENOSPC}, // a device is written in place, not replaced
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveFileReplacing(c.path, "data").error, c.error) << c.path;
    EXPECT_TRUE(SaveFileReplacing("/dev/null", "data").Ok());
}

} // namespace
} // namespace tp
