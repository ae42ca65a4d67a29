#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace tp {

// How far the Wayland clients lag behind the compositor. A compositor sends each key to the focused client
// at once and buffers what the client has not read yet; when that buffer is full it drops the client's
// connection (GTK and Qt line edits read keys more slowly the longer their text grows, so a long line typed
// at full speed got them dropped). Nothing in the Wayland protocols tells a key sender how far a client
// has read, but the kernel does: the compositor's sockets to its clients, found by the name they share with
// its listening socket, and how much of their send buffers the unread events take (socket diagnostics,
// open to every user).
class WaylandClientBacklog {
public:
    // The compositor's listening socket: $WAYLAND_DISPLAY, absolute or below $XDG_RUNTIME_DIR.
    static std::string SocketPath();

    explicit WaylandClientBacklog(std::string socketPath);
    ~WaylandClientBacklog();
    WaylandClientBacklog(const WaylandClientBacklog&) = delete;
    WaylandClientBacklog& operator=(const WaylandClientBacklog&) = delete;

    // The fullest of the compositor's connections to its clients, as the share of its send buffer that
    // unread events take (0 to 1); nullopt when the system does not tell.
    std::optional<double> Fullest();

    // Waits until no client has more than a small share of its buffer unread; false when the system does
    // not tell (the caller then paces by time). A client that reads nothing for a long while hangs: it is
    // left out from then on, or it would stop the typing into every other application too.
    bool WaitUntilRead();

private:
    std::string m_socketPath;
    int m_diag = -1;
    std::set<std::uint32_t> m_hanging; // sockets of clients that hang, by inode
    std::set<std::uint32_t> m_lagging; // sockets over the share at the last look
};

} // namespace tp
