#include "link/TSerial.h"

#include "common/Delay.h"
#include "common/TickSource.h"
#include "link/SerialPortLookup.h"
#include "link/TEventThread.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <poll.h>

namespace tp {
namespace {

constexpr std::array<std::int32_t, 15> ValidBaudrates = {
    110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
// A read waits this long for a byte before it reports that none came.
constexpr int ReceiveWaitMs = 100;

// Stores VALUE in SETTING; false when it holds that value already, so the port need not reopen.
template <typename T> bool ChangeSetting(T& setting, T value) {
    if (value == setting)
        return false;
    setting = value;
    return true;
}

// Counts the depth of hand-overs in progress, so a close from inside a handler does not wait for the
// watcher that is itself waiting for that handler.
class DispatchScope {
public:
    explicit DispatchScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~DispatchScope() { --m_depth; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    int& m_depth;
};

} // namespace

TSerial::TSerial() = default;

TSerial::~TSerial() {
    closePort();
    m_retired.clear();
}

// ---- properties --------------------------------------------------------------------------------------

void TSerial::SetPort(int port) {
    if (port < 1 || port > 9 || port == m_port)
        return;
    m_port = port;
    reopen();
}

void TSerial::SetBaudrate(std::int32_t baudrate) {
    if (std::find(ValidBaudrates.begin(), ValidBaudrates.end(), baudrate) == ValidBaudrates.end()) {
        tellUser("Baudrate is not valid");
        return;
    }
    if (ChangeSetting(m_baudrate, baudrate))
        reopen();
}

void TSerial::SetParity(eParity parity) {
    if (ChangeSetting(m_parity, parity))
        reopen();
}

void TSerial::SetDataBits(eDataBits dataBits) {
    if (ChangeSetting(m_dataBits, dataBits))
        reopen();
}

void TSerial::SetStopBits(eStopBits stopBits) {
    if (ChangeSetting(m_stopBits, stopBits))
        reopen();
}

void TSerial::SetRxQueueSize(std::uint16_t size) {
    m_rxQueueSize = size;
    reopen();
}

void TSerial::SetTxQueueSize(std::uint16_t size) {
    m_txQueueSize = size;
    reopen();
}

void TSerial::SetFlowMode(eFlowControl mode) {
    if (ChangeSetting(m_flowMode, mode))
        reopen();
}

int TSerial::RxWaiting() const {
    return m_active ? m_device.InputQueued() : 0;
}

int TSerial::TxWaiting() const {
    return m_active ? m_device.OutputQueued() : 0;
}

// ---- opening and closing -------------------------------------------------------------------------------

void TSerial::SetActive(bool open) {
    if (m_device.IsOpen())
        closePort();
    if (open)
        openPort();
}

void TSerial::closePort(bool deviceGone) {
    if (!m_device.IsOpen())
        return;
    if (!deviceGone) {
        if (const int error = m_device.Purge())
            reportLastError(error);
        m_device.SetDTR(false);
        m_device.SetRTS(false);
    }
    m_active = false;
    if (m_watcher) {
        if (m_dispatchDepth > 0) {
            m_watcher->Stop(false);
            m_retired.push_back(std::move(m_watcher));
        } else {
            m_watcher->Stop(true);
            m_watcher.reset();
        }
    }
    m_device.Close();
}

void TSerial::openPort() {
    reapRetiredWatchers();
    const std::string path = m_devicePath.empty() ? LookUpSerialPort(m_port) : m_devicePath;
    if (const int error = m_device.Open(path)) {
        reportLastError(error);
        return;
    }
    m_active = true;
    applySettings();
    m_device.SetDTR(true);
    m_device.SetRTS(true);
    m_lastLines = m_device.ReadModemLines().value_or(ModemLines{});
    m_watcher = std::make_unique<TEventThread>(
        m_device.Fd(), m_dispatcher,
        [this](unsigned events, ModemLines lines, int errorCode) { handleEvents(events, lines, errorCode); });
}

void TSerial::reapRetiredWatchers() {
    std::erase_if(m_retired,
                  [](const std::unique_ptr<TEventThread>& watcher) { return watcher->Finished(); });
}

SerialLineSettings TSerial::lineSettings() const {
    SerialLineSettings settings;
    settings.Baudrate = static_cast<std::uint32_t>(m_baudrate);
    settings.DataBits = m_dataBits == d7bit ? 7 : 8;
    static constexpr SerialLineSettings::Parity parities[] = {
        SerialLineSettings::Parity::None, SerialLineSettings::Parity::Odd, SerialLineSettings::Parity::Even,
        SerialLineSettings::Parity::Mark, SerialLineSettings::Parity::Space};
    settings.ParityMode = parities[m_parity];
    settings.StopBits = m_stopBits == st2bit ? 2 : 1;
    static constexpr SerialLineSettings::Flow flows[] = {
        SerialLineSettings::Flow::None, SerialLineSettings::Flow::RtsCts, SerialLineSettings::Flow::DtrDsr,
        SerialLineSettings::Flow::XonXoff};
    settings.FlowMode = flows[m_flowMode];
    settings.CheckParity = ParityChecked;
    return settings;
}

void TSerial::applySettings() {
    if (!m_device.IsOpen())
        return;
    if (const int error = m_device.Apply(lineSettings()))
        reportLastError(error);
}

// ---- errors --------------------------------------------------------------------------------------------

std::string TSerial::ErrorText(int code) {
    switch (code) {
    case SerialErrorNotActive:
        return "The port is not active";
    case SerialErrorStringTooLong:
        return "String too long for Tx buffer";
    default:
        return code > 0 ? SystemErrorText(code) : std::string();
    }
}

void TSerial::tellUser(const std::string& text) const {
    if (OnErrorMessage)
        OnErrorMessage(text);
}

bool TSerial::reportLastError(int code) {
    m_errorCode = code;
    switch (NotifyErrors) {
    case neDialog:
        tellUser((m_devicePath.empty() ? "COM" + std::to_string(m_port) : m_devicePath) + ": " +
                 ErrorText(code));
        break;
    case neEvent:
        if (OnError)
            OnError();
        break;
    case neNone:
        break;
    }
    return true;
}

void TSerial::reportError(int code) {
    // Kept in every mode, so a caller can always ask what went wrong last.
    m_errorCode = code;
    switch (NotifyErrors) {
    case neDialog:
        tellUser(ErrorText(code));
        break;
    case neEvent:
        if (OnError)
            OnError();
        break;
    case neNone:
        break;
    }
}

void TSerial::deviceLost(int code) {
    // A terminal that has been hung up never works again, even if the device comes back: close it, so
    // waits end at once and the next open finds the device afresh. Said once.
    if (!m_active)
        return;
    closePort(true);
    reportLastError(code);
}

// ---- lines and data ------------------------------------------------------------------------------------

void TSerial::SetSignal(eModemOutSignal signal, bool state) {
    if (!m_active) {
        reportError(SerialErrorNotActive);
        return;
    }
    if (signal == msRTS)
        m_device.SetRTS(state);
    else
        m_device.SetDTR(state);
}

bool TSerial::SendByte(std::uint8_t byte) {
    return sendBytes(&byte, 1);
}

bool TSerial::SendString(const std::string& text) {
    if (m_active && WaitOnTxFull && text.size() > m_txQueueSize) {
        // It could never fit, so waiting for room would never end.
        reportError(SerialErrorStringTooLong);
        return false;
    }
    return sendBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

bool TSerial::waitForRoom(std::size_t length) {
    // The wait keeps the user interface alive; it gives up after Timeout so a stalled line cannot hold
    // the program for ever.
    const std::uint64_t start = TickCount();
    while (m_active && m_txQueueSize - std::min<int>(TxWaiting(), m_txQueueSize) < static_cast<int>(length)) {
        if (TickCount() - start >= TransferTimeoutMs)
            return true;
        PumpEvents();
        poll(nullptr, 0, 1);
    }
    return m_active;
}

bool TSerial::sendBytes(const std::uint8_t* data, std::size_t size) {
    if (!m_active) {
        reportError(SerialErrorNotActive);
        return false;
    }
    if (WaitOnTxFull && !waitForRoom(size)) {
        reportError(SerialErrorNotActive);
        return false;
    }
    std::size_t done = 0;
    const std::uint64_t start = TickCount();
    while (done < size) {
        const ssize_t written = m_device.Write(data + done, size - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR) {
            deviceLost(errno);
            return false;
        }
        // A write the driver cannot take within Timeout is given up without a report.
        const std::uint64_t elapsed = TickCount() - start;
        if (elapsed >= TransferTimeoutMs)
            return false;
        pollfd port{m_device.Fd(), POLLOUT, 0};
        poll(&port, 1, static_cast<int>(std::min<std::uint64_t>(TransferTimeoutMs - elapsed, ReceiveWaitMs)));
    }
    if (OnTxEmpty && m_watcher)
        m_watcher->WatchTxEmpty();
    return true;
}

int TSerial::ReceiveByte(std::uint8_t& byte) {
    if (!m_active) {
        reportError(SerialErrorNotActive);
        return 0;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ssize_t got = m_device.Read(&byte, 1);
        if (got == 1)
            return 1;
        if (got < 0 && errno != EAGAIN && errno != EINTR) {
            deviceLost(errno);
            return 0;
        }
        if (attempt == 1)
            break;
        // An empty read is not the end of the stream on a terminal; wait for a byte.
        pollfd port{m_device.Fd(), POLLIN, 0};
        if (poll(&port, 1, ReceiveWaitMs) <= 0)
            return 0;
        if ((port.revents & (POLLHUP | POLLERR)) != 0) {
            // A hung-up terminal reads as empty for ever; take a last byte if one is left.
            if (m_device.Read(&byte, 1) == 1)
                return 1;
            deviceLost(EIO);
            return 0;
        }
    }
    return 0;
}

int TSerial::ReceiveString(std::string& text) {
    text.clear();
    if (!m_active) {
        reportError(SerialErrorNotActive);
        return 0;
    }
    std::uint8_t byte = 0;
    for (int i = 0; i <= m_rxQueueSize && ReceiveByte(byte) == 1; ++i)
        text += static_cast<char>(byte);
    return static_cast<int>(text.size());
}

// ---- events --------------------------------------------------------------------------------------------

void TSerial::handleEvents(unsigned events, ModemLines lines, int errorCode) {
    if (!m_active)
        return;
    DispatchScope scope(m_dispatchDepth);
    TEventThread* const watcher = m_watcher.get();
    // A handler may close or reopen the port; the rest of this batch belongs to the old opening.
    const auto stillOpen = [&] { return m_active && m_watcher.get() == watcher; };

    if (errorCode != 0) {
        reportLastError(errorCode);
        return;
    }
    m_lastLines = lines;
    if ((events & EvTxEmpty) != 0 && stillOpen() && OnTxEmpty)
        OnTxEmpty();
    if ((events & EvRxChar) != 0 && stillOpen() && OnRxData)
        OnRxData();
    if ((events & EvHangup) != 0 && stillOpen())
        deviceLost(EIO);
}

} // namespace tp
