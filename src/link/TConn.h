#pragma once

#include "link/CommandData.h"
#include "link/ConnHost.h"
#include "link/ConnView.h"
#include "link/RecordBuffer.h"
#include "link/ScannerDownload.h"
#include "link/TMesg.h"
#include "link/TSerial.h"
#include "settings/Options.h"

#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QEventLoop;

namespace tp {

// The connection controller: the one serial port, the Communication dialog's logic and the scanner
// transactions run inside it. The main window calls it for every scanner operation; what the dialog
// shows goes through a ConnView, what the window must do through a ConnHost.
class TConn {
public:
    // Reads the scanner model from `options` at every opening and transaction; the record outlives the
    // connection.
    explicit TConn(const OptionsRecord& options);
    explicit TConn(const OptionsRecord&& options) = delete;
    ~TConn();
    TConn(const TConn&) = delete;
    TConn& operator=(const TConn&) = delete;

    void SetView(ConnView* view); // not owned; nullptr for none
    void SetHost(ConnHost* host); // not owned; nullptr for none
    // Errors of the open port (a hang-up, a device that went away) go to `handler` with the error code and
    // whether the port is still open, instead of the serial component's own box; empty restores the box.
    void SetPortErrorHandler(std::function<void(int code, bool stillOpen)> handler);

    // "COM1\rCOM3": the ports that can be opened now, without error boxes. Leaves the port closed.
    std::string CheckPorts();
    // Opens port 1..9 at the rate of the selected model.
    bool Connect(int port);
    void Disconnect();
    bool IsActive();
    bool Reconnect();
    // The port last chosen, 1..9.
    int Port() const { return Serial1.Port(); }
    // Opens the device at `path` instead of what the port number leads to, until it is set back to
    // empty: a device named on the command line for one run.
    void SetDevicePath(const std::string& path) { Serial1.SetDevicePath(path); }
    // "COM3", or the device path that stands in for the port.
    std::string PortName() const;
    // True while a transaction runs in the dialog or a keyboard-mode scan is being received.
    bool Busy() const { return m_inTransaction || WedgeBusy; }
    // True while the dialog shows a transaction, from its first wait for the scanner to its end.
    bool InTransaction() const { return m_modalLoop != nullptr || m_inTransaction; }
    // Why the last opening of the port failed: message 7 names it.
    const SerialOpenFailure& OpenFailure() const { return Serial1.OpenFailure(); }

    // Runs the transaction `letter` ('L', 'C', 'U', 'S', 'T') in the dialog; true when it succeeded.
    bool ScannerCmd(char letter);
    // Runs the download ('L') in the dialog; its header and records when it succeeded. With
    // `deleteAfterDownload` the scanner is told to erase its memory once the last block has arrived.
    std::optional<ScannerDownload> Download(bool deleteAfterDownload = false);
    // The records of the last download or keyboard-mode scan, also of one that failed part-way.
    std::span<const std::uint8_t> Records() const { return {DataBuf.data(), DataLen}; }
    // The dialog's Cancel button.
    void CancelClick();
    // Unasked received data: a keyboard-mode scan.
    void Serial1RxData();
    // Runs `action` now or, while a keyboard-mode scan that the scanner was told is received is still
    // arriving or being typed, right after it has been typed. Whatever ends keyboard mode, closes the port
    // or moves the focus goes through here, so that no scan the scanner let go of is lost or typed
    // elsewhere.
    void AfterWedgeScan(std::function<void()> action);

    void ConnErrorMsg(int code);

    // The array of the command data: filled by the window before 'C', 'U' and 'T' (bytes 12..14),
    // filled from the scanner's answer by 'S'.
    CommandArray& ConfigBlock() { return m_configBlock; }
    // The rest of the last 'S' answer.
    const ScannerReadback& Readback() const { return m_readback; }

    // Shortens the wait for the scanner's first byte (normally 1,000,000 ms), e.g. for scripted use.
    void SetFirstByteWait(std::uint64_t milliseconds) { m_firstByteWait = milliseconds; }

    // The R-4020 "automatic download" setting, asked before each transaction and after each open: the
    // scanner is woken through DTR and two 0x55 bytes, and RTS/DTR are left raised/dropped.
    void SetR4020Wakeup(std::function<bool()> setting) { m_r4020Wakeup = std::move(setting); }

    // Keyboard mode: unasked data is a scan to receive and type, and its start byte is answered. Turning
    // it off ends a reception still waiting for a start byte; a scan already answered is received to its
    // end.
    void SetKeyboardMode(bool on) { m_keyboardMode = on; }
    bool KeyboardMode() const { return m_keyboardMode; }

    // The block every reception goes through.
    TMesg RxMsg;

private:
    friend struct TConnTestAccess; // the link tests drive single transactions

    // The transactions; each runs inside one showing of the dialog (kbw inside Serial1RxData).
    void download();
    bool kbw();
    void configure(char letter);
    bool Cmd(char letter);
    void restoreErrorRoute();

    TSerial Serial1;
    std::function<void(int code, bool stillOpen)> m_portErrorHandler;

    enum class ModalResult { None, Ok, Cancel };

    void FormShow();
    void Timer1Timer();
    void FormHide();
    void setModalResult(ModalResult result);

    // Handles one good block of the download; false when its record did not fit into the buffer.
    bool ProcessBlock(std::uint8_t r, bool& headerPending, bool& done);
    bool AppendRecord();
    void wakeUpR4020();
    void failedScanAlert();
    void showInfo(const std::string& text);
    // Through the host (a box in the window, a line on the command line); always into the log.
    void showError(const std::string& caption, const std::string& text);
    void showProgress(unsigned percent);
    // Opens an exchange: the next reception may wait long for its first byte.
    void startConnecting();

    bool isR4020() const { return m_options.ScannerModel == ScannerModel::R4020; }

    const OptionsRecord& m_options;
    bool m_keyboardMode = false;
    bool m_deleteAfterDownload = false;
    char func = 0;
    DownloadHeader m_header;
    RecordArray DataBuf{};
    std::uint16_t DataLen = 0;
    std::function<bool()> m_r4020Wakeup = [] { return false; };
    TMesg MsgAck;
    TMesg MsgNak;
    TMesg MsgDelete;
    TMesg MsgCmd;
    bool WedgeBusy = false;
    std::vector<std::function<void()>> m_afterWedgeScan;

    CommandArray m_configBlock{};
    ScannerReadback m_readback;
    ConnView* m_view = nullptr;
    ConnHost* m_host = nullptr;
    QTimer Timer1;
    QTimer m_firstByteTimer;
    std::uint64_t m_firstByteWait = 1000000;
    QEventLoop* m_modalLoop = nullptr;
    ModalResult m_modalResult = ModalResult::None;
    bool m_inTransaction = false;
};

} // namespace tp
