#include "app/RemoteRequestFolder.h"
#include "app/RemoteRequestServer.h"
#include "common/Delay.h"
#include "support/TempHome.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tp {
namespace {

constexpr uid_t Nobody = 65534;

// Runs a child as the user "nobody" that sends a reload request to the socket at `path`, serving the
// event loop until it ends. Returns "connect: <errno text>" or what the server answered.
std::string RequestAsNobody(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    int report[2];
    if (::pipe(report) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls from here on: the parent may have threads.
        ::close(report[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            const int error = errno;
            (void)!::write(report[1], "connect: ", 9);
            (void)!::write(report[1], ::strerror(error), std::strlen(::strerror(error)));
            ::_exit(0);
        }
        (void)!::send(fd, "1000\n", 5, MSG_NOSIGNAL);
        char buffer[64];
        ssize_t n = 0;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            (void)!::write(report[1], buffer, std::size_t(n));
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string result;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(report[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, std::size_t(n));
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "child failed";
}

TEST(RemoteRequestOtherUserTest, AnotherUsersRequestIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a peer as another user";
    test::TempHome home;
    app::RemoteRequestServer server;
    int requests = 0;
    server.SetRequestHandler([&](int) { return ++requests, true; });
    ASSERT_TRUE(server.Listen()) << server.Error();
    const std::string path = app::RemoteRequestSocketPath(home.RuntimeDir());

    // The folder and the socket's mode keep the other user out...
    EXPECT_EQ(RequestAsNobody(path), "connect: Permission denied");

    // ...and should someone open them up, the server still refuses a peer that is not its user.
    for (const std::string& folder : {home.Root(), home.RuntimeDir()})
        ::chmod(folder.c_str(), 0755);
    ::chmod(path.c_str(), 0777);
    EXPECT_EQ(RequestAsNobody(path), "");
    EXPECT_EQ(requests, 0);
}

} // namespace
} // namespace tp
