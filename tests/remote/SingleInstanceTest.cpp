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

} // namespace
} // namespace tp
