#include "platform/SerialDevice.h"

#include "platform/SerialCustomBaud.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace tp {
namespace {

// The driver constant of a rate, or 0 when the rate needs the free-rate interface.
speed_t standardSpeed(std::uint32_t baudrate) {
    switch (baudrate) {
    case 110:
        return B110;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return 0;
    }
}

tcflag_t characterSize(int dataBits) {
    return dataBits == 7 ? CS7 : CS8;
}

// True when `fd` is a terminal the kernel writes its console to (on a virtual machine often ttyS0):
// it is in use although nobody holds a lock on it, and new line settings would garble it.
bool isKernelConsole(int fd) {
    struct stat port {};
    if (fstat(fd, &port) != 0)
        return false;
    std::ifstream active("/sys/class/tty/console/active");
    std::string name;
    while (active >> name) {
        struct stat console {};
        if (stat(("/dev/" + name).c_str(), &console) == 0 && S_ISCHR(console.st_mode) &&
            console.st_rdev == port.st_rdev)
            return true;
    }
    return false;
}

} // namespace

SerialDevice::~SerialDevice() {
    Close();
}

int SerialDevice::Open(const std::string& path) {
    Close();
    m_openFailure = {};
    const int error = openExclusive(path);
    if (error != 0) {
        m_openFailure = DescribeOpenFailure(path, error);
        if (m_consoleRefused)
            m_openFailure.Why = SerialOpenFailure::Reason::SystemConsole;
    }
    return error;
}

int SerialDevice::openExclusive(const std::string& path) {
    m_consoleRefused = false;
    if (path.empty())
        return ENOENT;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    if (!isatty(fd)) {
        ::close(fd);
        return ENOTTY;
    }
    if (isKernelConsole(fd)) {
        ::close(fd);
        m_consoleRefused = true;
        return EBUSY;
    }
    // The lock is what really keeps a second program off the port: TIOCEXCL does not stop root.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return error;
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    m_fd = fd;
    return 0;
}

void SerialDevice::Close() {
    if (m_fd < 0)
        return;
    // The exclusive flag belongs to the terminal, not to this descriptor: it would outlive the close
    // wherever another descriptor keeps the terminal alive.
    ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
}

int SerialDevice::Apply(const SerialLineSettings& settings) {
    if (m_fd < 0)
        return EBADF;
    termios tio{};
    if (tcgetattr(m_fd, &tio) != 0)
        return errno;
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | HUPCL);
    tio.c_cflag |= CREAD | CLOCAL | characterSize(settings.DataBits);
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK);
    switch (settings.ParityMode) {
    case SerialLineSettings::Parity::None:
        break;
    case SerialLineSettings::Parity::Odd:
        tio.c_cflag |= PARENB | PARODD;
        break;
    case SerialLineSettings::Parity::Even:
        tio.c_cflag |= PARENB;
        break;
    case SerialLineSettings::Parity::Mark:
        tio.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case SerialLineSettings::Parity::Space:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    }
    if (settings.CheckParity && settings.ParityMode != SerialLineSettings::Parity::None)
        tio.c_iflag |= INPCK;
    if (settings.StopBits == 2)
        tio.c_cflag |= CSTOPB;
    switch (settings.FlowMode) {
    case SerialLineSettings::Flow::None:
    case SerialLineSettings::Flow::DtrDsr: // no driver support: the lines stay under program control
        break;
    case SerialLineSettings::Flow::RtsCts:
        tio.c_cflag |= CRTSCTS;
        break;
    case SerialLineSettings::Flow::XonXoff:
        tio.c_iflag |= IXON | IXOFF;
        tio.c_cc[VSTART] = 0x11;
        tio.c_cc[VSTOP] = 0x13;
        break;
    }
    // A read returns at once with whatever is queued.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;

    // A rate without a constant goes in afterwards through the free-rate interface.
    const speed_t speed = standardSpeed(settings.Baudrate);
    cfsetispeed(&tio, speed != 0 ? speed : B38400);
    cfsetospeed(&tio, speed != 0 ? speed : B38400);
    if (tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return errno;
    if (speed == 0)
        return SetCustomBaudrate(m_fd, settings.Baudrate);
    return 0;
}

int SerialDevice::setModemLine(int bit, bool state) {
    if (m_fd < 0)
        return EBADF;
    if (ioctl(m_fd, state ? TIOCMBIS : TIOCMBIC, &bit) == 0 || errno == ENOTTY || errno == EINVAL)
        return 0;
    return errno;
}

int SerialDevice::SetRTS(bool state) {
    return setModemLine(TIOCM_RTS, state);
}

int SerialDevice::SetDTR(bool state) {
    return setModemLine(TIOCM_DTR, state);
}

std::optional<ModemLines> SerialDevice::ReadModemLines() const {
    if (m_fd < 0)
        return std::nullopt;
    return ReadModemLinesOf(m_fd);
}

std::optional<ModemLines> ReadModemLinesOf(int fd) {
    int bits = 0;
    if (ioctl(fd, TIOCMGET, &bits) != 0)
        return std::nullopt;
    ModemLines lines;
    lines.CTS = (bits & TIOCM_CTS) != 0;
    lines.DSR = (bits & TIOCM_DSR) != 0;
    lines.RLSD = (bits & TIOCM_CAR) != 0;
    lines.Ring = (bits & TIOCM_RNG) != 0;
    return lines;
}

int SerialDevice::InputQueued() const {
    int count = 0;
    if (m_fd < 0 || ioctl(m_fd, FIONREAD, &count) != 0)
        return 0;
    return count;
}

int SerialDevice::OutputQueued() const {
    int count = 0;
    if (m_fd < 0 || ioctl(m_fd, TIOCOUTQ, &count) != 0)
        return 0;
    return count;
}

int SerialDevice::Purge() {
    if (m_fd < 0)
        return EBADF;
    return tcflush(m_fd, TCIFLUSH) == 0 ? 0 : errno;
}

ssize_t SerialDevice::Read(void* data, std::size_t size) {
    if (m_fd < 0) {
        errno = EBADF;
        return -1;
    }
    return ::read(m_fd, data, size);
}

ssize_t SerialDevice::Write(const void* data, std::size_t size) {
    if (m_fd < 0) {
        errno = EBADF;
        return -1;
    }
    return ::write(m_fd, data, size);
}

std::string SystemErrorText(int code) {
    return std::strerror(code);
}

} // namespace tp
