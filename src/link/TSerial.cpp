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
    explicit DispatchScope(int& depth) : depth_(depth) { ++depth_; }
    ~DispatchScope() { --depth_; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    int& depth_;
};

} // namespace

TSerial::TSerial() = default;

TSerial::~TSerial() {
    closePort();
    retired_.clear();
}

// ---- properties --------------------------------------------------------------------------------------

void TSerial::SetPort(int port) {
    if (port < 1 || port > 9 || port == port_)
        return;
    port_ = port;
    reopen();
}

void TSerial::SetBaudrate(std::int32_t baudrate) {
    if (std::find(ValidBaudrates.begin(), ValidBaudrates.end(), baudrate) == ValidBaudrates.end()) {
        tellUser("Baudrate is not valid");
        return;
    }
    if (ChangeSetting(baudrate_, baudrate))
        reopen();
}

void TSerial::SetParity(eParity parity) {
    if (ChangeSetting(parity_, parity))
        reopen();
}

void TSerial::SetDataBits(eDataBits dataBits) {
    if (ChangeSetting(dataBits_, dataBits))
        reopen();
}

void TSerial::SetStopBits(eStopBits stopBits) {
    if (ChangeSetting(stopBits_, stopBits))
        reopen();
}

void TSerial::SetRxQueueSize(std::uint16_t size) {
    rxQueueSize_ = size;
    reopen();
}

void TSerial::SetTxQueueSize(std::uint16_t size) {
    txQueueSize_ = size;
    reopen();
}

void TSerial::SetFlowMode(eFlowControl mode) {
    if (ChangeSetting(flowMode_, mode))
        reopen();
}

int TSerial::RxWaiting() const {
    return active_ ? device_.InputQueued() : 0;
}

int TSerial::TxWaiting() const {
    return active_ ? device_.OutputQueued() : 0;
}

// ---- opening and closing -------------------------------------------------------------------------------

void TSerial::SetActive(bool open) {
    if (device_.IsOpen())
        closePort();
    if (open)
        openPort();
}

void TSerial::closePort(bool deviceGone) {
    if (!device_.IsOpen())
        return;
    if (!deviceGone) {
        if (const int error = device_.Purge())
            reportLastError(error);
        device_.SetDTR(false);
        device_.SetRTS(false);
    }
    active_ = false;
    if (watcher_) {
        if (dispatchDepth_ > 0) {
            watcher_->Stop(false);
            retired_.push_back(std::move(watcher_));
        } else {
            watcher_->Stop(true);
            watcher_.reset();
        }
    }
    device_.Close();
}

void TSerial::openPort() {
    reapRetiredWatchers();
    const std::string path = devicePath_.empty() ? LookUpSerialPort(port_) : devicePath_;
    if (const int error = device_.Open(path)) {
        reportLastError(error);
        return;
    }
    active_ = true;
    applySettings();
    device_.SetDTR(true);
    device_.SetRTS(true);
    lastLines_ = device_.ReadModemLines().value_or(ModemLines{});
    watcher_ = std::make_unique<TEventThread>(
        device_.Fd(), dispatcher_,
        [this](unsigned events, ModemLines lines, int errorCode) { handleEvents(events, lines, errorCode); });
}

void TSerial::reapRetiredWatchers() {
    std::erase_if(retired_, [](const std::unique_ptr<TEventThread>& watcher) { return watcher->Finished(); });
}

SerialLineSettings TSerial::lineSettings() const {
    SerialLineSettings settings;
    settings.Baudrate = static_cast<std::uint32_t>(baudrate_);
    settings.DataBits = dataBits_ == d7bit ? 7 : 8;
    static constexpr SerialLineSettings::Parity parities[] = {
        SerialLineSettings::Parity::None, SerialLineSettings::Parity::Odd, SerialLineSettings::Parity::Even,
        SerialLineSettings::Parity::Mark, SerialLineSettings::Parity::Space};
    settings.ParityMode = parities[parity_];
    settings.StopBits = stopBits_ == st2bit ? 2 : 1;
    static constexpr SerialLineSettings::Flow flows[] = {
        SerialLineSettings::Flow::None, SerialLineSettings::Flow::RtsCts, SerialLineSettings::Flow::DtrDsr,
        SerialLineSettings::Flow::XonXoff};
    settings.FlowMode = flows[flowMode_];
    settings.CheckParity = checkParity_;
    return settings;
}

void TSerial::applySettings() {
    if (!device_.IsOpen())
        return;
    if (const int error = device_.Apply(lineSettings()))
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
    errorCode_ = code;
    switch (NotifyErrors) {
    case neDialog:
        tellUser((devicePath_.empty() ? "COM" + std::to_string(port_) : devicePath_) + ": " +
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
    errorCode_ = code;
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
    if (!active_)
        return;
    closePort(true);
    reportLastError(code);
}

// ---- lines and data ------------------------------------------------------------------------------------

void TSerial::SetSignal(eModemOutSignal signal, bool state) {
    if (!active_) {
        reportError(SerialErrorNotActive);
        return;
    }
    if (signal == msRTS)
        device_.SetRTS(state);
    else
        device_.SetDTR(state);
}

bool TSerial::SendByte(std::uint8_t byte) {
    return sendBytes(&byte, 1);
}

bool TSerial::SendString(const std::string& text) {
    if (active_ && WaitOnTxFull && text.size() > txQueueSize_) {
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
    while (active_ && txQueueSize_ - std::min<int>(TxWaiting(), txQueueSize_) < static_cast<int>(length)) {
        if (TickCount() - start >= timeout_)
            return true;
        PumpEvents();
        poll(nullptr, 0, 1);
    }
    return active_;
}

bool TSerial::sendBytes(const std::uint8_t* data, std::size_t size) {
    if (!active_) {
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
        const ssize_t written = device_.Write(data + done, size - done);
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
        if (elapsed >= timeout_)
            return false;
        pollfd port{device_.Fd(), POLLOUT, 0};
        poll(&port, 1, static_cast<int>(std::min<std::uint64_t>(timeout_ - elapsed, ReceiveWaitMs)));
    }
    if (OnTxEmpty && watcher_)
        watcher_->WatchTxEmpty();
    return true;
}

int TSerial::ReceiveByte(std::uint8_t& byte) {
    if (!active_) {
        reportError(SerialErrorNotActive);
        return 0;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ssize_t got = device_.Read(&byte, 1);
        if (got == 1)
            return 1;
        if (got < 0 && errno != EAGAIN && errno != EINTR) {
            deviceLost(errno);
            return 0;
        }
        if (attempt == 1)
            break;
        // An empty read is not the end of the stream on a terminal; wait for a byte.
        pollfd port{device_.Fd(), POLLIN, 0};
        if (poll(&port, 1, ReceiveWaitMs) <= 0)
            return 0;
        if ((port.revents & (POLLHUP | POLLERR)) != 0) {
            // A hung-up terminal reads as empty for ever; take a last byte if one is left.
            if (device_.Read(&byte, 1) == 1)
                return 1;
            deviceLost(EIO);
            return 0;
        }
    }
    return 0;
}

int TSerial::ReceiveString(std::string& text) {
    text.clear();
    if (!active_) {
        reportError(SerialErrorNotActive);
        return 0;
    }
    std::uint8_t byte = 0;
    for (int i = 0; i <= rxQueueSize_ && ReceiveByte(byte) == 1; ++i)
        text += static_cast<char>(byte);
    return static_cast<int>(text.size());
}

// ---- events --------------------------------------------------------------------------------------------

void TSerial::handleEvents(unsigned events, ModemLines lines, int errorCode) {
    if (!active_)
        return;
    DispatchScope scope(dispatchDepth_);
    TEventThread* const watcher = watcher_.get();
    // A handler may close or reopen the port; the rest of this batch belongs to the old opening.
    const auto stillOpen = [&] { return active_ && watcher_.get() == watcher; };

    if (errorCode != 0) {
        reportLastError(errorCode);
        return;
    }
    lastLines_ = lines;
    if ((events & EvTxEmpty) != 0 && stillOpen() && OnTxEmpty)
        OnTxEmpty();
    if ((events & EvRxChar) != 0 && stillOpen() && OnRxData)
        OnRxData();
    if ((events & EvHangup) != 0 && stillOpen())
        deviceLost(EIO);
}

} // namespace tp
