#include "app/RemoteRequestServer.h"

#include "app/RemoteRequestClient.h"
#include "app/RemoteRequestFolder.h"
#include "remote/RemotePeer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tp {
namespace {

class RemoteRequestServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.SetRequestHandler([this](int number) {
            numbers.push_back(number);
            return number == 1000;
        });
        server.SetShowHandler([this] { ++shows; });
    }
    std::string SocketPath() const { return app::RemoteRequestSocketPath(home.RuntimeDir()); }

    test::TempHome home;
    app::RemoteRequestServer server;
    std::vector<int> numbers;
    int shows = 0;
};

TEST_F(RemoteRequestServerTest, RequestsAreDeliveredAndAnswered) {
    ASSERT_TRUE(server.Listen()) << server.Error();
    EXPECT_EQ(server.SocketPath(), SocketPath());

    const auto reload = test::WhileServing([] { return app::SendRemoteRequest(1000); });
    EXPECT_TRUE(reload.Taken && reload.Acted) << reload.Message;

    // Another number reaches the program, which has nothing to do for it.
    const auto other = test::WhileServing([] { return app::SendRemoteRequest(2000); });
    EXPECT_TRUE(other.Taken);
    EXPECT_FALSE(other.Acted);
    EXPECT_EQ(other.Message, "the running program has nothing to do for this request");

    const auto show = test::WhileServing([] { return app::SendShowRequest(); });
    EXPECT_TRUE(show.Acted) << show.Message;
    EXPECT_EQ(numbers, (std::vector<int>{1000, 2000}));
    EXPECT_EQ(shows, 1);
}

TEST_F(RemoteRequestServerTest, WithoutAProgramTheSenderIsToldSo) {
    const auto result = app::SendRemoteRequest(1000);
    EXPECT_FALSE(result.Running || result.Taken);
    EXPECT_EQ(result.Message.rfind("no Tallyport program is running for this user", 0), 0u) << result.Message;
}

TEST_F(RemoteRequestServerTest, BadPeersNeverReachAHandler) {
    server.SetClientTimeout(200);
    ASSERT_TRUE(server.Listen()) << server.Error();
    const struct {
        const char* name;
        std::vector<std::string> chunks;
        std::string reply;
    } cases[] = {
        {"a line in pieces", {"10", "0", "0\r\n"}, "taken\n"},
        {"a word", {"reload\n"}, "refused\n"},
        {"a signed number", {"-1000\n"}, "refused\n"},
        {"a number beyond int", {"99999999999\n"}, "refused\n"},
        {"an empty line", {"\n"}, "refused\n"},
        {"a silent peer", {}, ""},
        {"a line that never ends", {"1000"}, ""},
        {"a flood without line end", {std::string(1 << 20, '7')}, "refused\n"},
    };
    for (const auto& c : cases) {
        numbers.clear();
        const std::string reply =
            test::WhileServing([&] { return test::RawExchange(SocketPath(), c.chunks); });
        EXPECT_EQ(reply, c.reply) << c.name;
        EXPECT_EQ(numbers, c.reply == "taken\n" ? std::vector<int>{1000} : std::vector<int>{}) << c.name;
    }
    // The server still serves after all of them.
    EXPECT_TRUE(test::WhileServing([] { return app::SendRemoteRequest(1000); }).Acted);
}

TEST_F(RemoteRequestServerTest, StaleSocketIsReplacedButALiveOneIsKept) {
    // A socket file whose listener is gone, as a killed program leaves it.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, SocketPath().c_str());
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    ASSERT_TRUE(server.Listen()) << server.Error();

    app::RemoteRequestServer second;
    EXPECT_FALSE(second.Listen());
    EXPECT_EQ(second.Error(), "another program already listens on " + SocketPath());
    EXPECT_TRUE(test::WhileServing([] { return app::SendRemoteRequest(1000); }).Acted);
}

TEST_F(RemoteRequestServerTest, AFileThatIsNoSocketIsLeftAlone) {
    test::WriteFile(SocketPath(), "not a socket");
    EXPECT_FALSE(server.Listen());
    EXPECT_EQ(server.Error(), SocketPath() + " is not a socket of this user; it is left alone");
    EXPECT_EQ(test::ReadFile(SocketPath()), "not a socket");
}

TEST_F(RemoteRequestServerTest, SocketAndFolderAreTheUsersOwn) {
    ASSERT_TRUE(server.Listen()) << server.Error();
    struct stat info {};
    ASSERT_EQ(::lstat(SocketPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);

    // A runtime folder others may enter is not used; the private fallback is named instead.
    ::chmod(home.RuntimeDir().c_str(), 0755);
    const app::RemoteRequestFolder folder = app::FindRemoteRequestFolder();
    EXPECT_NE(folder.Path, home.RuntimeDir());
    EXPECT_NE(folder.Notice.find("may be entered by other users"), std::string::npos) << folder.Notice;
    EXPECT_NE(folder.Notice.find("; using /"), std::string::npos) << folder.Notice;
}

} // namespace
} // namespace tp
