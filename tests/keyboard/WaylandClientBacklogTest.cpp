#include "typing/WaylandClientBacklog.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace tp {
namespace {

// A listening socket standing in for a compositor's, with one client connected: what the server end
// writes waits in the kernel until the client reads it.
class ServerAndClient {
public:
    explicit ServerAndClient(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        m_listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto* named = reinterpret_cast<const sockaddr*>(&address);
        EXPECT_EQ(bind(m_listening, named, sizeof address), 0);
        EXPECT_EQ(listen(m_listening, 4), 0);
        m_client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(connect(m_client, named, sizeof address), 0);
        m_server = accept(m_listening, nullptr, nullptr);
        EXPECT_GE(m_server, 0);
    }
    ~ServerAndClient() {
        close(m_client);
        close(m_server);
        close(m_listening);
    }
    void send(std::size_t bytes) { // in whole chunks
        const std::array<char, 4096> chunk{};
        for (std::size_t sent = 0; sent < bytes; sent += chunk.size())
            ASSERT_EQ(write(m_server, chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
    }
    // Reads `bytes`, a chunk at a time with a pause between, as a busy client does.
    void read(std::size_t bytes, std::chrono::milliseconds pause = {}) {
        std::array<char, 4096> chunk{};
        for (std::size_t got = 0; got < bytes;) {
            const ssize_t n = ::read(m_client, chunk.data(), std::min(chunk.size(), bytes - got));
            ASSERT_GT(n, 0);
            got += static_cast<std::size_t>(n);
            std::this_thread::sleep_for(pause);
        }
    }

private:
    int m_listening = -1;
    int m_server = -1;
    int m_client = -1;
};

// Sends until the unread part takes more than `share` of the server end's buffer; the bytes sent.
std::size_t fillBeyond(ServerAndClient& connection, WaylandClientBacklog& backlog, double share) {
    std::size_t sent = 0;
    while (backlog.Fullest().value_or(1) <= share) {
        connection.send(4096);
        sent += 4096;
    }
    return sent;
}

class WaylandClientBacklogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/tallyport-backlog-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string m_folder;
};

TEST_F(WaylandClientBacklogTest, TellsWhatTheClientsOfThatSocketHaveNotRead) {
    ServerAndClient compositor(m_folder + "/wayland-1");
    ServerAndClient other(m_folder + "/wayland-2");
    WaylandClientBacklog backlog(m_folder + "/wayland-1");
    WaylandClientBacklog otherBacklog(m_folder + "/wayland-2");
    ASSERT_EQ(backlog.Fullest(), std::optional<double>(0.0));

    fillBeyond(other, otherBacklog, 0.25); // another compositor's client lags: not ours to wait for
    EXPECT_EQ(backlog.Fullest(), std::optional<double>(0.0));

    compositor.send(4096);
    EXPECT_GT(backlog.Fullest().value_or(0), 0.0);
    compositor.read(4096);
    EXPECT_EQ(backlog.Fullest(), std::optional<double>(0.0));
}

TEST_F(WaylandClientBacklogTest, WaitsUntilASlowClientHasReadMostOfItsBacklog) {
    ServerAndClient compositor(m_folder + "/wayland-1");
    WaylandClientBacklog backlog(m_folder + "/wayland-1");
    const std::size_t sent = fillBeyond(compositor, backlog, 0.4);
    std::thread client([&compositor, sent] { compositor.read(sent, std::chrono::milliseconds(5)); });
    EXPECT_TRUE(backlog.WaitUntilRead());
    EXPECT_LE(backlog.Fullest().value_or(1), 0.125);
    client.join();
}

TEST_F(WaylandClientBacklogTest, SaysSoWhenNoCompositorListensThere) {
    WaylandClientBacklog backlog(m_folder + "/wayland-9");
    EXPECT_EQ(backlog.Fullest(), std::nullopt);
    EXPECT_FALSE(backlog.WaitUntilRead()); // the caller then paces by time
    EXPECT_EQ(WaylandClientBacklog("").Fullest(), std::nullopt);
}

TEST(WaylandClientBacklogSocketPath, IsTheDisplayBelowTheRuntimeFolder) {
    struct Case {
        const char* display;
        const char* runtime;
        std::string path;
    };
    const Case cases[] = {
        {"wayland-1", "/run/user/1000", "/run/user/1000/wayland-1"},
        {nullptr, "/run/user/1000", "/run/user/1000/wayland-0"},
        {"", "/run/user/1000", "/run/user/1000/wayland-0"},
        {"/tmp/desktop/wayland-5", nullptr, "/tmp/desktop/wayland-5"},
        {"wayland-1", nullptr, ""},
    };
    const auto kept = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto set = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    const auto display = kept("WAYLAND_DISPLAY"), runtime = kept("XDG_RUNTIME_DIR");
    for (const auto& c : cases) {
        set("WAYLAND_DISPLAY", c.display);
        set("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(WaylandClientBacklog::SocketPath(), c.path) << (c.display ? c.display : "(unset)");
    }
    set("WAYLAND_DISPLAY", display ? display->c_str() : nullptr);
    set("XDG_RUNTIME_DIR", runtime ? runtime->c_str() : nullptr);
}

} // namespace
} // namespace tp
