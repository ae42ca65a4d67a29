#include "remote/RemotePeer.h"

#include "app/RemoteRequestSocketFile.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace tp::test {

std::string RawExchange(const std::string& path, const std::vector<std::string>& chunks) {
    const int fd = app::ConnectLocalSocket(path);
    if (fd < 0)
        return std::string("connect failed: ") + std::strerror(errno);
    for (const auto& chunk : chunks) {
        // A refused flood ends in EPIPE; what the server answered is still read below.
        (void)::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::string reply;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
        reply.append(buffer, std::size_t(n));
    ::close(fd);
    return reply;
}

} // namespace tp::test
