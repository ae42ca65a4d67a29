#pragma once

#include "platform/SerialOpenFailure.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tp {

// Line settings in terms of the serial driver.
struct SerialLineSettings {
    enum class Parity { None, Odd, Even, Mark, Space };
    enum class Flow { None, RtsCts, DtrDsr, XonXoff };

    std::uint32_t Baudrate = 9600;
    int DataBits = 8; // 7 or 8
    Parity ParityMode = Parity::None;
    int StopBits = 1; // 1 or 2
    Flow FlowMode = Flow::None;
    bool CheckParity = false;
};

// Input modem lines, as read from the driver.
struct ModemLines {
    bool CTS = false;
    bool DSR = false;
    bool RLSD = false;
    bool Ring = false;
};

// The modem lines of the terminal FD; empty when it has none (a pseudo-terminal).
std::optional<ModemLines> ReadModemLinesOf(int fd);

// One open terminal device: exclusive, raw, non-blocking. All calls return 0 or an errno code.
// Pseudo-terminals have no modem lines; their ENOTTY answers mean "line not present", never a failure.
class SerialDevice {
public:
    SerialDevice() = default;
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;
    ~SerialDevice();

    // Opens `path` for reading and writing and takes it for this process alone; EBUSY when another
    // program holds it. An empty path (no device for the name) fails with ENOENT.
    int Open(const std::string& path);
    // Why the last Open failed; Reason::None after a successful one.
    const SerialOpenFailure& OpenFailure() const { return m_openFailure; }
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }

    int Apply(const SerialLineSettings& settings);

    int SetRTS(bool state);
    int SetDTR(bool state);
    // Empty when the device has no modem lines (a pseudo-terminal).
    std::optional<ModemLines> ReadModemLines() const;

    // Bytes waiting in the driver's queues; 0 when they cannot be read.
    int InputQueued() const;
    int OutputQueued() const;

    // Drops what has arrived and not been read. Output already written is left to go out: a port closed
    // right after an answer (an ACK, the delete block) must still deliver it.
    int Purge();

    // Non-blocking transfers: the byte count, or -1 with errno set (EAGAIN: nothing now).
    ssize_t Read(void* data, std::size_t size);
    ssize_t Write(const void* data, std::size_t size);

private:
    int openExclusive(const std::string& path);
    int setModemLine(int bit, bool state);

    int m_fd = -1;
    SerialOpenFailure m_openFailure;
    bool m_consoleRefused = false;
};

// The system's text for an errno code.
std::string SystemErrorText(int code);

} // namespace tp
