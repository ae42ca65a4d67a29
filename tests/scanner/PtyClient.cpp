#include "PtyClient.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

PtyClient::PtyClient(const std::string& path) : m_fd(open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (m_fd < 0)
        return;
    termios attributes{};
    tcgetattr(m_fd, &attributes);
    cfmakeraw(&attributes);
    attributes.c_cc[VMIN] = 1;
    attributes.c_cc[VTIME] = 0;
    tcsetattr(m_fd, TCSANOW, &attributes);
}

PtyClient::~PtyClient() {
    if (m_fd >= 0)
        close(m_fd);
}

void PtyClient::setSpeed(unsigned speed) {
    termios attributes{};
    tcgetattr(m_fd, &attributes);
    cfsetspeed(&attributes, speed);
    tcsetattr(m_fd, TCSANOW, &attributes);
}

std::size_t PtyClient::available() const {
    int count = 0;
    ioctl(m_fd, FIONREAD, &count);
    return static_cast<std::size_t>(count);
}

void PtyClient::purge() {
    tcflush(m_fd, TCIFLUSH);
}

void PtyClient::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = write(m_fd, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (!(written < 0 && errno == EINTR))
            return;
    }
}

bool PtyClient::receiveByte(char& byte) {
    for (;;) {
        const auto got = read(m_fd, &byte, 1);
        if (got == 1)
            return true;
        if (!(got < 0 && errno == EINTR))
            return false;
    }
}

std::string PtyClient::receive(std::size_t count) {
    std::string bytes;
    char byte = 0;
    while (bytes.size() < count && receiveByte(byte))
        bytes += byte;
    return bytes;
}

std::string PtyClient::receiveBlock() {
    std::string bytes;
    char byte = 0;
    bool started = false;
    while (receiveByte(byte)) {
        bytes += byte;
        started = started || static_cast<unsigned char>(byte) == 0x82;
        if (started && static_cast<unsigned char>(byte) == 0x83)
            return receiveByte(byte) ? bytes + byte : bytes;
    }
    return bytes;
}

std::string PtyClient::receiveRest() {
    std::string bytes;
    char byte = 0;
    while (receiveByte(byte))
        bytes += byte;
    return bytes;
}

std::string Bytes(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == ' ')
            continue;
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        ++i;
    }
    return bytes;
}
