#pragma once

#include "platform/SerialDevice.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tp {

class TEventThread;

enum eParity { paNone, paOdd, paEven, paMark, paSpace };
enum eDataBits { d7bit, d8bit };
enum eStopBits { st1bit, st2bit };
enum eFlowControl { fcNone, fcRTS_CTS, fcDTR_DSR, fcXON_XOF };
enum eNotifyErr { neDialog, neEvent, neNone };
enum eModemOutSignal { msRTS, msDTR };

// Component error codes (negative, beside the system's errno codes).
inline constexpr int SerialErrorNotActive = -1;
inline constexpr int SerialErrorStringTooLong = -2;

// One numbered serial port (COM1..COM9) with byte-level send and receive, the RTS and DTR lines, queue
// counts and line-event notifications. All calls belong to the thread that created the object (the one
// running the Qt event loop); a watcher thread waits for port events and hands each one to that thread,
// waiting until the handler has returned, so handlers never run concurrently with anything else.
class TSerial {
public:
    TSerial();
    TSerial(const TSerial&) = delete;
    TSerial& operator=(const TSerial&) = delete;
    ~TSerial();

    // Setters of line properties close and reopen an open port; on a closed port they only store.
    int Port() const { return m_port; }
    void SetPort(int port); // 1..9; any other number is ignored
    // A device path that stands in for the numbered port (a device named on the command line for one
    // run); empty: the device COMn leads to. Takes effect at the next opening.
    const std::string& DevicePath() const { return m_devicePath; }
    void SetDevicePath(const std::string& path) { m_devicePath = path; }
    std::int32_t Baudrate() const { return m_baudrate; }
    void SetBaudrate(std::int32_t baudrate); // an invalid rate shows "Baudrate is not valid"
    eParity Parity() const { return m_parity; }
    void SetParity(eParity parity);
    eDataBits DataBits() const { return m_dataBits; }
    void SetDataBits(eDataBits dataBits);
    eStopBits StopBits() const { return m_stopBits; }
    void SetStopBits(eStopBits stopBits);
    std::uint16_t RxQueueSize() const { return m_rxQueueSize; }
    void SetRxQueueSize(std::uint16_t size); // always reopens, even for the same value
    std::uint16_t TxQueueSize() const { return m_txQueueSize; }
    void SetTxQueueSize(std::uint16_t size); // always reopens, even for the same value
    eFlowControl FlowMode() const { return m_flowMode; }
    void SetFlowMode(eFlowControl mode);

    // Bytes waiting in the driver's queues; 0 while closed.
    int RxWaiting() const;
    int TxWaiting() const;

    // The last error: a system (errno) code or a negative component code.
    int ErrorCode() const { return m_errorCode; }
    // Why the last opening failed; Reason::None once one succeeded.
    const SerialOpenFailure& OpenFailure() const { return m_device.OpenFailure(); }

    // Plain fields.
    eNotifyErr NotifyErrors = neDialog;
    bool WaitOnTxFull = true;
    bool WaitTxComplete = true; // kept for stored settings; has no effect

    bool Active() const { return m_active; }
    // Opens or closes the port; true on an open port closes it and opens it afresh.
    void SetActive(bool open);

    void SetSignal(eModemOutSignal signal, bool state);
    // Queue bytes for sending; false when nothing could be queued (closed port, string too long, error).
    bool SendByte(std::uint8_t byte);
    bool SendString(const std::string& text);
    // 1 and the byte when one was read, 0 when none came within about 100 ms or on failure.
    int ReceiveByte(std::uint8_t& byte);
    // Everything waiting, at most RxQueueSize + 1 bytes; returns its length.
    int ReceiveString(std::string& text);

    // Event handlers, run on the owning thread.
    std::function<void()> OnRxData;
    std::function<void()> OnTxEmpty;
    std::function<void()> OnError;
    // With neDialog, the text of each error, for the owner to show the user.
    std::function<void(const std::string& text)> OnErrorMessage;
    std::function<void()> OnWriteCompleted; // kept for completeness; writes complete unannounced

    // The system's text for positive codes, the component's text for negative ones.
    static std::string ErrorText(int code);

private:
    // `deviceGone`: the device went away, so there is nothing left to purge or to drop.
    void closePort(bool deviceGone = false);
    void openPort();
    // Close and reopen when open; on a closed port the new value is only stored.
    void reopen() { SetActive(m_active); }
    SerialLineSettings lineSettings() const;
    void applySettings();
    void tellUser(const std::string& text) const;
    bool reportLastError(int code);
    void reportError(int code);
    void deviceLost(int code);
    void handleEvents(unsigned events, ModemLines lines, int errorCode);
    bool waitForRoom(std::size_t length);
    bool sendBytes(const std::uint8_t* data, std::size_t size);
    void reapRetiredWatchers();

    int m_port = 1;
    std::string m_devicePath;
    std::int32_t m_baudrate = 9600;
    eParity m_parity = paNone;
    eDataBits m_dataBits = d7bit;
    eStopBits m_stopBits = st1bit;
    std::uint16_t m_rxQueueSize = 1024;
    std::uint16_t m_txQueueSize = 1024;
    eFlowControl m_flowMode = fcNone;
    static constexpr bool ParityChecked = true;
    // How long a send waits for room in the driver's queue before it gives up.
    static constexpr std::uint32_t TransferTimeoutMs = 10000;
    int m_errorCode = 0;

    bool m_active = false;
    int m_dispatchDepth = 0;
    ModemLines m_lastLines;
    SerialDevice m_device;
    QObject m_dispatcher; // lives on the owning thread; the watcher's hand-overs are delivered to it
    std::unique_ptr<TEventThread> m_watcher;
    std::vector<std::unique_ptr<TEventThread>> m_retired;
};

} // namespace tp
