#include "platform/OutputCheck.h"

#include "support/TempHome.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tp {
namespace {

TEST(CheckFileWritable, FindsUnwritableTargetsAndTouchesNothing) {
    test::TempHome home;
    const std::string existing = home.Root() + "/old.txt";
    test::WriteFile(existing, "old");
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {home.Root() + "/new.txt", 0},
        {existing, 0},
        {"/dev/null", 0},
        {home.Root() + "/missing/data.txt", ENOENT},
        {existing + "/data.txt", ENOTDIR},
        {home.Root(), EISDIR},
        {"/dev/full", ENOSPC},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckFileWritable(c.path).error, c.error) << c.path;
    EXPECT_EQ(test::ReadFile(existing), "old");
    EXPECT_FALSE(std::filesystem::exists(home.Root() + "/new.txt"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home.Root()))
        ++entries;
    EXPECT_EQ(entries, 5u); // the four folders of the home and old.txt: no probe left behind
}

TEST(CheckDescriptorWritable, PipesDevicesAndModes) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_TRUE(CheckDescriptorWritable(pipeEnds[1]).Ok());
    EXPECT_EQ(CheckDescriptorWritable(pipeEnds[0]).error, EBADF); // open for reading only
    ::close(pipeEnds[0]);
    EXPECT_EQ(CheckDescriptorWritable(pipeEnds[1]).error, EPIPE); // nobody reads any more
    ::close(pipeEnds[1]);
    EXPECT_EQ(CheckDescriptorWritable(pipeEnds[1]).error, EBADF);

    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    EXPECT_EQ(CheckDescriptorWritable(full).error, ENOSPC);
    EXPECT_TRUE(CheckDescriptorWritable(null).Ok());
    ::close(full);
    ::close(null);
}

} // namespace
} // namespace tp
