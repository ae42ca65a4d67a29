#include "app/RemoteRequestFolder.h"

#include "support/TempHome.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tp {
namespace {

namespace fs = std::filesystem;

// Which folder holds the lock and the socket, as the tray program (which makes what is missing) and a
// command from cron or ssh (which makes nothing) find it. Another user's folder, or one opened to
// others, is never used: the search goes on to a private folder of the user's own.
TEST(RemoteRequestFolderTest, OnlyAPrivateFolderOfTheUserIsUsed) {
    test::TempHome home;
    const std::string root = home.Root() + "/places";
    const app::RemoteRequestPlaces places{root + "/xdg", root + "/run-user", root + "/tmp-folder",
                                          root + "/state/tallyport/runtime-host"};
    enum Place { Runtime, UserRun, Tmp, Own };
    const std::string paths[] = {places.RuntimeDir, places.UserRunDir, places.TmpFolder, places.OwnFolder};
    struct Case {
        const char* what;
        std::vector<std::pair<Place, unsigned>> made; // folders that exist before, with their modes
        std::string runtimeVariable;                  // "-" for the prepared RuntimeDir
        Place expected;
        const char* notice; // part of the notice
    };
    const Case cases[] = {
        {"runtime folder", {{Runtime, 0700}, {UserRun, 0700}}, "-", Runtime, ""},
        {"variable unset, /run/user is the user's", {{UserRun, 0700}}, "", UserRun, "not set"},
        {"runtime folder opened to others",
         {{Runtime, 0755}, {UserRun, 0700}},
         "-",
         UserRun,
         "may be entered"},
        {"relative variable", {{UserRun, 0700}}, "run", UserRun, "not an absolute path"},
        {"/run/user opened to others", {{UserRun, 0755}}, "", Tmp, "not set"},
        {"nothing yet", {}, "", Tmp, "not set"},
        {"folder in /tmp made by someone else, open to all", {{Tmp, 0777}}, "", Own, "may be entered"},
        {"folder in /tmp readable by others", {{Tmp, 0755}, {Own, 0700}}, "", Own, "may be entered"},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& [place, mode] : c.made) {
            fs::create_directories(paths[place]);
            ::chmod(paths[place].c_str(), mode);
        }
        app::RemoteRequestPlaces tried = places;
        if (c.runtimeVariable != "-")
            tried.RuntimeDir = c.runtimeVariable;

        const app::RemoteRequestFolder sender = app::LocateRemoteRequestFolder(tried, false);
        const bool expectedExists = fs::exists(paths[c.expected]);
        EXPECT_EQ(sender.Missing, !expectedExists) << c.what;
        EXPECT_EQ(sender.Path, expectedExists ? paths[c.expected] : "") << c.what;

        const app::RemoteRequestFolder listener = app::LocateRemoteRequestFolder(tried, true);
        EXPECT_EQ(listener.Path, paths[c.expected]) << c.what << ": " << listener.Error;
        EXPECT_NE(listener.Notice.find(c.notice), std::string::npos) << c.what << ": " << listener.Notice;
        struct stat info {};
        ASSERT_EQ(::lstat(listener.Path.c_str(), &info), 0) << c.what;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << c.what;
        // A later start finds the same folder, so single instance holds.
        EXPECT_EQ(app::LocateRemoteRequestFolder(tried, false).Path, listener.Path) << c.what;
    }
}

// A link in /tmp, even to a private folder of the user, is not followed: someone else could turn it.
TEST(RemoteRequestFolderTest, ALinkInTheTmpPlaceIsNotFollowed) {
    test::TempHome home;
    const std::string root = home.Root() + "/places";
    fs::create_directories(root + "/target");
    ::chmod((root + "/target").c_str(), 0700);
    fs::create_directory_symlink(root + "/target", root + "/tmp-folder");
    const app::RemoteRequestPlaces places{"", root + "/run-user", root + "/tmp-folder", root + "/own"};
    const app::RemoteRequestFolder found = app::LocateRemoteRequestFolder(places, true);
    EXPECT_EQ(found.Path, root + "/own");
    EXPECT_NE(found.Notice.find("is not a folder"), std::string::npos) << found.Notice;
}

} // namespace
} // namespace tp
