#include "PtyLine.h"

#include "TraceWriter.h"
#include "WakeChannel.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace tp::scanner {

namespace {

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

int PollMilliseconds(PtyLine::Clock::time_point deadline) {
    if (deadline == PtyLine::Clock::time_point::max())
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - PtyLine::Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
}

} // namespace

std::unique_ptr<PtyLine> PtyLine::Create(std::string& error) {
    std::unique_ptr<PtyLine> line(new PtyLine);
    line->m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (line->m_master < 0) {
        error = SystemError("cannot open a pseudo-terminal");
        return nullptr;
    }
    // A new pty echoes and edits lines; the scanner's bytes must pass untouched from the first one.
    termios attributes{};
    tcgetattr(line->m_master, &attributes);
    cfmakeraw(&attributes);
    attributes.c_cc[VMIN] = 0;
    attributes.c_cc[VTIME] = 0;
    if (tcsetattr(line->m_master, TCSANOW, &attributes) != 0 || grantpt(line->m_master) != 0 ||
        unlockpt(line->m_master) != 0) {
        error = SystemError("cannot prepare the pseudo-terminal");
        return nullptr;
    }
    char name[128] = {};
    if (ptsname_r(line->m_master, name, sizeof name) != 0) {
        error = SystemError("cannot name the pseudo-terminal");
        return nullptr;
    }
    line->m_portPath = name;
    line->m_heldSlave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (line->m_heldSlave < 0) {
        error = SystemError("cannot open " + line->m_portPath);
        return nullptr;
    }
    fcntl(line->m_master, F_SETFL, fcntl(line->m_master, F_GETFL) | O_NONBLOCK);
    return line;
}

PtyLine::~PtyLine() {
    hangUp();
}

std::string PtyLine::linkAt(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) {
        if (!S_ISLNK(info.st_mode))
            return path + " exists and is not a symbolic link; not replaced";
        if (unlink(path.c_str()) != 0)
            return SystemError("cannot replace " + path);
    }
    if (symlink(m_portPath.c_str(), path.c_str()) != 0)
        return SystemError("cannot link " + path);
    m_linkPath = path;
    return {};
}

void PtyLine::removeLink() {
    if (m_linkPath.empty())
        return;
    char target[256] = {};
    const auto length = readlink(m_linkPath.c_str(), target, sizeof target - 1);
    if (length > 0 && m_portPath == std::string(target, static_cast<std::size_t>(length)))
        unlink(m_linkPath.c_str());
    m_linkPath.clear();
}

void PtyLine::hangUp() {
    removeLink();
    if (m_heldSlave >= 0)
        close(m_heldSlave);
    if (m_master >= 0)
        close(m_master);
    m_heldSlave = m_master = -1;
}

std::size_t PtyLine::unreadByPeer() const {
    if (m_heldSlave < 0)
        return 0;
    // Bytes written to the master reach the PC's input queue through kernel work that runs a little later,
    // and FIONREAD does not count them before. Polling the port makes the kernel finish that hand-over
    // first, so what is counted is all that was sent and not yet read.
    pollfd port{m_heldSlave, POLLIN, 0};
    poll(&port, 1, 0);
    int count = 0;
    if (ioctl(m_heldSlave, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<std::size_t>(count);
}

int PtyLine::peerBaud() const {
    termios attributes{};
    if (m_heldSlave < 0 || tcgetattr(m_heldSlave, &attributes) != 0)
        return 0;
    const struct {
        speed_t code;
        int baud;
    } speeds[] = {{B300, 300},     {B600, 600},       {B1200, 1200},    {B2400, 2400},
                  {B4800, 4800},   {B9600, 9600},     {B19200, 19200},  {B38400, 38400},
                  {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    const speed_t code = cfgetospeed(&attributes);
    for (const auto& speed : speeds)
        if (speed.code == code)
            return speed.baud;
    return 0;
}

void PtyLine::drain(std::chrono::milliseconds longest) {
    const auto deadline = Clock::now() + longest;
    while (isOpen() && unreadByPeer() > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void PtyLine::setBaud(int baud) {
    m_baud = baud;
    // The default timer slack (50 us) would make every paced byte late by that much; ask for exact wake-ups.
    if (baud > 0)
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

PtyLine::Result PtyLine::sleepUntil(Clock::time_point when) {
    while (Clock::now() < when) {
        const auto left = when - Clock::now();
        timespec timeout{};
        timeout.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(left).count();
        timeout.tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count() % 1000000000;
        pollfd wake{m_wake ? m_wake->fd() : -1, POLLIN, 0};
        if (ppoll(&wake, 1, &timeout, nullptr) > 0) {
            m_wake->drain();
            if (m_wake->stopRequested() != WakeChannel::Stop::None)
                return Result::Stopped;
        }
    }
    return Result::Ok;
}

PtyLine::Result PtyLine::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        if (m_master < 0)
            return Result::Closed;
        const auto written = write(m_master, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return Result::Closed;
        // The PC is not reading and the line's buffer is full: wait for room, or for a stop.
        pollfd fds[2] = {{m_master, POLLOUT, 0}, {m_wake ? m_wake->fd() : -1, POLLIN, 0}};
        poll(fds, 2, 100);
        if (fds[1].revents & POLLIN) {
            m_wake->drain();
            if (m_wake->stopRequested() != WakeChannel::Stop::None)
                return Result::Stopped;
        }
    }
    return Result::Ok;
}

PtyLine::Result PtyLine::send(std::string_view bytes) {
    if (m_master < 0)
        return Result::Closed;
    if (m_baud <= 0) {
        const Result result = writeAll(bytes);
        if (m_trace)
            m_trace->sent(bytes);
        return result;
    }
    // A byte reaches the PC once its ten bits (start, eight data, stop) have crossed the line, so byte i of
    // a sending is due i + 1 byte times after the line was free. Every due time is reckoned from that start,
    // and bytes that came due during a late wake-up go out together, so lateness never adds up.
    const Clock::time_point start = std::max(Clock::now(), m_lineFreeAt);
    const auto dueAfter = [this](std::size_t count) {
        return std::chrono::nanoseconds(static_cast<long long>(count) * 10'000'000'000LL / m_baud);
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        Result result = sleepUntil(start + dueAfter(written + 1));
        std::size_t due = written + 1;
        while (due < bytes.size() && start + dueAfter(due + 1) <= Clock::now())
            ++due;
        if (result == Result::Ok)
            result = writeAll(bytes.substr(written, due - written));
        if (result != Result::Ok) {
            if (m_trace)
                m_trace->sent(bytes.substr(0, written));
            return result;
        }
        written = due;
    }
    m_lineFreeAt = start + dueAfter(bytes.size());
    if (m_trace)
        m_trace->sent(bytes);
    return Result::Ok;
}

PtyLine::Result PtyLine::receive(std::string& bytes, Clock::time_point deadline, bool returnOnWake) {
    for (;;) {
        if (m_master < 0)
            return Result::Closed;
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake ? m_wake->fd() : -1, POLLIN, 0}};
        const int ready = poll(fds, 2, PollMilliseconds(deadline));
        if (ready < 0 && errno != EINTR)
            return Result::Closed;
        if (fds[1].revents & POLLIN) {
            m_wake->drain();
            if (m_wake->stopRequested() != WakeChannel::Stop::None)
                return Result::Stopped;
            if (returnOnWake)
                return Result::Woken;
        }
        if (fds[0].revents & POLLIN) {
            char buffer[512];
            const auto count = read(m_master, buffer, sizeof buffer);
            if (count > 0) {
                const std::string_view chunk(buffer, static_cast<std::size_t>(count));
                if (m_trace)
                    m_trace->received(chunk);
                bytes += chunk;
                return Result::Ok;
            }
        }
        if (Clock::now() >= deadline)
            return Result::Timeout;
    }
}

} // namespace tp::scanner
