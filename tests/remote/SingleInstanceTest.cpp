#include "app/SingleInstance.h"

#include "app/RemoteRequestFolder.h"
#include "remote/RemotePeer.h"
#include "support/TempHome.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tp {
namespace {

using Role = app::SingleInstance::Role;

TEST(SingleInstanceTest, ASecondStartAsksTheFirstToShowItsWindow) {
    test::TempHome home;
    app::SingleInstance first;
    ASSERT_EQ(first.Start(), Role::First) << first.Message();
    EXPECT_TRUE(first.Server().Listening());
    int shows = 0;
    first.Server().SetShowHandler([&] { ++shows; });

    app::SingleInstance second;
    EXPECT_EQ(test::WhileServing([&] { return second.Start(); }), Role::Second);
    EXPECT_EQ(second.Message(), "");
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(second.Server().Listening());
}

TEST(SingleInstanceTest, ALockAndSocketLeftByAKilledProgramDoNotBlockANewStart) {
    test::TempHome home;
    const std::string folder = home.RuntimeDir();
    const pid_t child = ::fork();
    if (child == 0) {
        // The killed program: holds the lock and listens, then dies without cleaning up.
        app::SingleInstance killed(folder);
        if (killed.Start() != Role::First)
            ::_exit(1);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not take the lock";
    ASSERT_TRUE(QFile::exists(QString::fromStdString(app::SingleInstanceLockPath(folder))));
    ASSERT_TRUE(QFile::exists(QString::fromStdString(app::RemoteRequestSocketPath(folder))));

    app::SingleInstance next(folder);
    EXPECT_EQ(next.Start(), Role::First) << next.Message();
    EXPECT_TRUE(next.Server().Listening()) << next.Message();
}

TEST(SingleInstanceTest, AnEmptyLockFileDoesNotBlockANewStart) {
    test::TempHome home; // a program that died before it wrote its name into the lock
    const std::string lock = app::SingleInstanceLockPath(home.RuntimeDir());
    test::WriteFile(lock, "");
    const timespec minuteAgo[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    ::utimensat(AT_FDCWD, lock.c_str(), minuteAgo, 0);
    app::SingleInstance next;
    EXPECT_EQ(next.Start(), Role::First) << next.Message();
}

// Something else at the lock's or the socket's place: neither start ends without a word.
TEST(SingleInstanceTest, AFolderAtTheLockOrSocketPlaceIsSaid) {
    test::TempHome home;
    const std::string lock = app::SingleInstanceLockPath(home.RuntimeDir());
    ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
    app::SingleInstance blocked;
    EXPECT_EQ(blocked.Start(), Role::Refused);
    EXPECT_NE(blocked.Message().find(lock + " is not a lock file"), std::string::npos) << blocked.Message();
    ::rmdir(lock.c_str());

    // A folder where the socket goes: the first start runs and says it has no requests, a second start
    // says that the first one did not answer.
    const std::string socket = app::RemoteRequestSocketPath(home.RuntimeDir());
    ASSERT_EQ(::mkdir(socket.c_str(), 0700), 0);
    app::SingleInstance first;
    EXPECT_EQ(first.Start(), Role::First);
    EXPECT_NE(first.Message().find(socket), std::string::npos) << first.Message();
    EXPECT_FALSE(first.Server().Listening());
    app::SingleInstance second;
    EXPECT_EQ(second.Start(), Role::Second);
    EXPECT_NE(second.Message().find("did not answer"), std::string::npos) << second.Message();
}

} // namespace
} // namespace tp
