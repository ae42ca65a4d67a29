#include "support/PtyPair.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace tp::test {
namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

PortsFolder::PortsFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "tallyport-ports-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr)
        fail("mkdtemp");
    path_ = templ;
    if (const char* previous = std::getenv("TALLYPORT_PORTS")) {
        hadPrevious_ = true;
        previous_ = previous;
    }
    setenv("TALLYPORT_PORTS", path_.c_str(), 1);
}

PortsFolder::~PortsFolder() {
    if (hadPrevious_)
        setenv("TALLYPORT_PORTS", previous_.c_str(), 1);
    else
        unsetenv("TALLYPORT_PORTS");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string PortsFolder::PortPath(int port) const {
    return (std::filesystem::path(path_) / ("COM" + std::to_string(port))).string();
}

PtyPair::PtyPair() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        fail("openpty");
    slavePath_ = name;
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    // A new terminal echoes and edits lines; the far end of a serial line does neither.
    for (const int fd : {master_, slave_}) {
        termios tio{};
        tcgetattr(fd, &tio);
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
}

PtyPair::~PtyPair() {
    HangUp();
    if (slave_ >= 0)
        ::close(slave_);
}

void PtyPair::LinkAs(const std::string& linkPath) {
    std::error_code ignored;
    std::filesystem::remove(linkPath, ignored);
    std::filesystem::create_symlink(slavePath_, linkPath);
}

void PtyPair::Write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
            fail("write to pty master");
        }
    }
}

std::string PtyPair::Read(std::size_t count) {
    std::string bytes;
    while (bytes.size() < count) {
        pollfd master{master_, POLLIN, 0};
        if (poll(&master, 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            fail("poll on pty master");
        }
        char buffer[256];
        const ssize_t got = ::read(master_, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (got > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
        else if (got < 0 && errno != EINTR && errno != EAGAIN)
            break;
    }
    return bytes;
}

std::string PtyPair::ReadAvailable() {
    std::string bytes;
    for (;;) {
        pollfd master{master_, POLLIN, 0};
        if (poll(&master, 1, 0) <= 0 || (master.revents & POLLIN) == 0)
            break;
        char buffer[256];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

void PtyPair::HangUp() {
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

} // namespace tp::test
