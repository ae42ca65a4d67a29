#include "typing/WaylandClientBacklog.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace tp {
namespace {

// Unread events may take this share of a client's buffer before typing waits: the keys sent between two
// looks at the buffers (with their per-write overhead in the kernel) must still fit into the rest.
constexpr double fullEnough = 0.125;
constexpr auto lookAgain = std::chrono::milliseconds(2);
// A client that reads nothing for this long hangs; the compositor will drop it whatever we do.
constexpr auto hangs = std::chrono::seconds(10);

} // namespace

std::string WaylandClientBacklog::SocketPath() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    std::string name = display && *display ? display : "wayland-0";
    if (name.front() == '/')
        return name;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime ? std::string(runtime) + "/" + name : std::string();
}

WaylandClientBacklog::WaylandClientBacklog(std::string socketPath) : m_socketPath(std::move(socketPath)) {
    if (!m_socketPath.empty())
        m_diag = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
}

WaylandClientBacklog::~WaylandClientBacklog() {
    if (m_diag >= 0)
        close(m_diag);
}

std::optional<double> WaylandClientBacklog::Fullest() {
    if (m_diag < 0)
        return std::nullopt;
    struct {
        nlmsghdr header;
        unix_diag_req request;
    } ask{};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = AF_UNIX;
    ask.request.udiag_states = 1u << TCP_ESTABLISHED;
    ask.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_MEMINFO;
    if (send(m_diag, &ask, sizeof ask, 0) != static_cast<ssize_t>(sizeof ask))
        return std::nullopt;

    double fullest = 0;
    bool compositorSeen = false;
    m_lagging.clear();
    alignas(nlmsghdr) char buffer[32768];
    for (;;) {
        ssize_t length = recv(m_diag, buffer, sizeof buffer, 0);
        if (length <= 0)
            return std::nullopt;
        for (auto* header = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(header, length);
             header = NLMSG_NEXT(header, length)) {
            if (header->nlmsg_type == NLMSG_DONE)
                return compositorSeen ? std::optional<double>(fullest) : std::nullopt;
            if (header->nlmsg_type == NLMSG_ERROR)
                return std::nullopt;
            const auto* socketInfo = static_cast<const unix_diag_msg*>(NLMSG_DATA(header));
            int attributesLength = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof *socketInfo));
            bool named = false;
            const std::uint32_t* memory = nullptr;
            for (auto* attribute = reinterpret_cast<rtattr*>(const_cast<unix_diag_msg*>(socketInfo) + 1);
                 RTA_OK(attribute, attributesLength); attribute = RTA_NEXT(attribute, attributesLength)) {
                if (attribute->rta_type == UNIX_DIAG_NAME) // a path may come with its closing zero
                    named = std::string(static_cast<const char*>(RTA_DATA(attribute)),
                                        strnlen(static_cast<const char*>(RTA_DATA(attribute)),
                                                RTA_PAYLOAD(attribute))) == m_socketPath;
                else if (attribute->rta_type == UNIX_DIAG_MEMINFO &&
                         RTA_PAYLOAD(attribute) >= SK_MEMINFO_SNDBUF * sizeof(std::uint32_t) + 4)
                    memory = static_cast<const std::uint32_t*>(RTA_DATA(attribute));
            }
            // The compositor's end of a client's connection carries the name of the listening socket;
            // what it has sent and the client has not read yet counts against its send buffer.
            if (named && memory && memory[SK_MEMINFO_SNDBUF] > 0) {
                compositorSeen = true;
                const double share =
                    static_cast<double>(memory[SK_MEMINFO_WMEM_ALLOC]) / memory[SK_MEMINFO_SNDBUF];
                if (share > fullEnough)
                    m_lagging.insert(socketInfo->udiag_ino);
                if (!m_hanging.count(socketInfo->udiag_ino))
                    fullest = std::max(fullest, share);
            }
        }
    }
}

bool WaylandClientBacklog::WaitUntilRead() {
    auto lastProgress = std::chrono::steady_clock::now();
    double last = 2;
    for (;;) {
        const std::optional<double> fullest = Fullest();
        if (!fullest)
            return false;
        if (*fullest <= fullEnough)
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (*fullest < last)
            lastProgress = now;
        else if (now - lastProgress > hangs) {
            m_hanging.insert(m_lagging.begin(), m_lagging.end());
            return true;
        }
        last = *fullest;
        std::this_thread::sleep_for(lookAgain);
    }
}

} // namespace tp
