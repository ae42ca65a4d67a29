#include "app/RemoteRequestClient.h"

#include "app/RemoteRequestFolder.h"
#include "app/RemoteRequestProtocol.h"
#include "app/RemoteRequestSocketFile.h"
#include "settings/DebugLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tp::app {
namespace {

// Long enough for a settings reload in the program, short enough that a hung program does not hang the
// command that only wanted to tell it.
constexpr std::chrono::milliseconds ReplyWait{10000};

const char* const NoProgram = "no Tallyport program is running for this user";

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool SendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += std::size_t(n);
    }
    return true;
}

// The first line the program answers, without its line end; empty when it closed or did not answer.
std::string ReceiveLine(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + ReplyWait;
    std::string line;
    while (line.size() <= MaxRequestLineLength) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return {};
        char byte = 0;
        const ssize_t n = ::recv(fd, &byte, 1, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        if (byte == '\n')
            return line;
        line += byte;
    }
    return {};
}

RemoteRequestResult Exchange(const RemoteRequest& request) {
    const RemoteRequestFolder folder = FindRemoteRequestFolder();
    if (folder.Missing)
        return {false, false, false, NoProgram};
    if (folder.Path.empty())
        return {false, false, false, std::string(NoProgram) + " (" + folder.Error + ")"};
    const std::string path = RemoteRequestSocketPath(folder.Path);
    const Descriptor socket(ConnectLocalSocket(path));
    if (socket.Get() < 0) {
        if (errno == ENOENT)
            return {false, false, false, NoProgram};
        if (errno == ECONNREFUSED) // a socket left by a program that crashed
            return {false, false, false, std::string(NoProgram) + " (nothing listens on " + path + ")"};
        return {true, false, false,
                "cannot reach the running program at " + path + ": " + std::strerror(errno)};
    }
    // Our folder is private, so this only fails if someone loosened it; a request is never handed over
    // to another user's program.
    if (PeerUserId(socket.Get()) != ::geteuid())
        return {true, false, false, path + " is served by another user's program; nothing was sent"};
    if (!SendAll(socket.Get(), RemoteRequestLine(request)))
        return {true, false, false, "the running program closed the connection before taking the request"};
    const std::string reply = ReceiveLine(socket.Get());
    if (reply == ReplyTaken)
        return {true, true, true, {}};
    if (reply == ReplyIgnored)
        return {true, true, false, "the running program has nothing to do for this request"};
    if (reply == ReplyRefused)
        return {true, false, false, "the running program refused the request"};
    return {true, false, false, "the running program did not answer"};
}

RemoteRequestResult Send(const RemoteRequest& request) {
    RemoteRequestResult result = Exchange(request);
    if (DebugEnabled()) {
        std::string line = RemoteRequestLine(request);
        line.pop_back();
        DebugWrite("Remote request sent: " + line + (result.Acted ? "; taken" : "; " + result.Message));
    }
    return result;
}

} // namespace

RemoteRequestResult SendRemoteRequest(int number) {
    return Send({false, number});
}

RemoteRequestResult SendShowRequest() {
    return Send({true, 0});
}

} // namespace tp::app
