#include "platform/RescueFile.h"

#include "support/TempHome.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tp {
namespace {

TEST(RescueFile, FoldersInOrder) {
    test::TempHome home;
    EXPECT_EQ(RescueFolders(),
              (std::vector<std::string>{home.StateHome() + "/tallyport", home.Root(), "/tmp"}));
    ::setenv("XDG_STATE_HOME", "relative/state", 1); // not a base folder by the XDG rules
    EXPECT_EQ(RescueFolders(),
              (std::vector<std::string>{home.Root() + "/.local/state/tallyport", home.Root(), "/tmp"}));
    ::unsetenv("HOME");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(RescueFolders(), std::vector<std::string>{"/tmp"});
}

TEST(RescueFile, SavedWholeInTheFirstFolderThatTakesIt) {
    test::TempHome home;
    const std::string data("scans\r\n\0\x1A", 9);
    const auto first = SaveRescueFile(data, ".txt");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rfind(home.StateHome() + "/tallyport/tallyport-rescue-", 0), 0u) << *first;
    EXPECT_TRUE(first->ends_with(".txt"));
    EXPECT_EQ(test::ReadFile(*first), data);
    struct stat info {};
    ASSERT_EQ(::stat(first->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A second rescue in the same second gets a name of its own.
    const auto second = SaveRescueFile("more", ".txt");
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_EQ(test::ReadFile(*first), data);

    // A state folder that cannot be made (its parent is a file): the home folder takes the data.
    test::WriteFile(home.Root() + "/not-a-folder", "");
    ::setenv("XDG_STATE_HOME", (home.Root() + "/not-a-folder").c_str(), 1);
    const auto fallback = SaveRescueFile(data, ".bin");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->rfind(home.Root() + "/tallyport-rescue-", 0), 0u) << *fallback;
    EXPECT_EQ(test::ReadFile(*fallback), data);
}

} // namespace
} // namespace tp
