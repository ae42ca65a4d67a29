// The scanner transactions of TConn: download, keyboard-mode scan and the command exchange.
#include "common/Delay.h"
#include "link/ConnMessages.h"
#include "link/DownloadHeader.h"
#include "link/DownloadProgress.h"
#include "link/TConn.h"
#include "settings/DebugLog.h"

#include <ctime>
#include <span>

namespace tp {

namespace {

constexpr std::uint8_t BlockEOT = 0x04;
constexpr std::uint8_t BlockACK = 0x06;

bool isWedgeNumber(int r) {
    return r == 'W' || r == 'w';
}

bool isRequestByte(std::uint8_t b) {
    return b == 'R' || b == 'r';
}

// The payload of a received block: from offset 2 up to the byte before ETX.
std::span<const std::uint8_t> receivedPayload(const TMesg& block) {
    if (block.Len < 3)
        return {};
    return {block.Buf.data() + 2, static_cast<std::size_t>(block.Len - 3)};
}

} // namespace

void TConn::download() {
    DebugWrite("TConn.download();");
    int previous = -1;
    bool headerPending = true;
    bool done = false;
    bool failed = false;
    startConnecting();
    DataLen = 0;
    m_header = {};

    while (!done && !failed) {
        const int r = previous == 0 && headerPending ? RxMsg.ReceiveUserID() : RxMsg.Receive();
        if (previous == -1 && isWedgeNumber(r)) {
            // The user scanned a bar code instead of pressing the download button.
            if (m_view != nullptr)
                m_view->HideDialog();
            failedScanAlert();
            ConnErrorMsg(8);
            setModalResult(ModalResult::Cancel);
            return;
        }
        if (r <= 127 && r == (previous + 1) % 128) {
            if (!ProcessBlock(static_cast<std::uint8_t>(r), headerPending, done)) {
                failed = true;
                break;
            }
            if (done && m_deleteAfterDownload) {
                MsgDelete.Send(static_cast<std::uint8_t>(r));
            } else {
                if (r == 0 && previous == -1) {
                    MsgCmd.Clear();
                    MsgCmd.Add('L');
                    MsgCmd.AddETX();
                    MsgCmd.Send(0);
                } else {
                    MsgAck.Send(static_cast<std::uint8_t>(r));
                }
                previous = r;
            }
        } else if (r <= 127 || r == ResultInvalidNumber) {
            failed = true;
            ConnErrorMsg(2);
        } else if (r == ResultBCCWrong || r == ResultSTXETXMissing) {
            // The NAK names the block that was expected; after 127 that is 0 again.
            MsgNak.Send(static_cast<std::uint8_t>((previous + 1) % 128));
            failed = true;
            ConnErrorMsg(6);
        } else if (r == ResultConnectionLost) {
            failed = true;
            ConnErrorMsg(5);
        } else {
            failed = true;
            ConnErrorMsg(4);
        }
    }

    setModalResult(done ? ModalResult::Ok : ModalResult::Cancel);
    DebugWrite(std::string("TConn.download(): error == ") + (failed ? "1" : "0"));
    DebugWrite("TConn.download(): end;");
}

bool TConn::ProcessBlock(std::uint8_t r, bool& headerPending, bool& done) {
    if (r == 1 && headerPending) {
        headerPending = false;
        m_header = ParseDownloadHeader({RxMsg.Buf.data(), static_cast<std::size_t>(DownloadHeaderLength)});
        showInfo(" downloading data ... ");
        return true;
    }
    if (RxMsg.Len == 4) {
        if (RxMsg.Buf[2] == BlockEOT) {
            done = true;
            return true;
        }
        if (isRequestByte(RxMsg.Buf[2])) {
            showInfo(" reading scanner information ... ");
            DataLen = 0;
            return true;
        }
    }
    if (!AppendRecord()) {
        DebugWrite("TConn.ProcessBlock(): record buffer full");
        showError("", RecordBufferFullText);
        return false;
    }
    showProgress(ProgressPercent(DataLen, m_header.ExpectedLength));
    return true;
}

bool TConn::AppendRecord() {
    return tp::AppendRecord(DataBuf, DataLen, receivedPayload(RxMsg));
}

bool TConn::kbw() {
    DebugWrite("TConn.kbw();");
    startConnecting();
    DataLen = 0;
    const int r = RxMsg.Receive();
    if (!m_keyboardMode && !RxMsg.Acknowledged) {
        DebugWrite("TConn.kbw(): not KeyboardWedgeMode");
        return false;
    }
    bool result = false;
    if (isWedgeNumber(r)) {
        if (m_host != nullptr)
            m_host->UpdateModelDisplay();
        result = AppendRecord();
    } else if (r != 0 && r != ResultConnectionLost && r != ResultNoConnection) {
        DebugWrite("communication failed (r==" + std::to_string(r) + ")");
        failedScanAlert();
        showError("Tarnwick Error", "Communication failed, please scan barcode again!");
    }
    DebugWrite("TConn.kbw(): end;");
    return result;
}

void TConn::configure(char letter) {
    DebugWrite(std::string("TConn.configure(") + letter + ");");
    startConnecting();
    const int r = RxMsg.Receive();
    if (r != 0) {
        if (isWedgeNumber(r)) {
            if (m_view != nullptr)
                m_view->HideDialog();
            failedScanAlert();
            ConnErrorMsg(2);
        }
        setModalResult(ModalResult::Cancel);
        return;
    }
    if (RxMsg.Len == 4 && !isRequestByte(RxMsg.Buf[2])) {
        ConnErrorMsg(2);
        setModalResult(ModalResult::Cancel);
        return;
    }
    showProgress(50);
    showInfo(" transmitting configuration data ... ");
    if (Cmd(letter)) {
        DebugWrite("100% complete");
        showProgress(100);
        Delay(250);
        setModalResult(ModalResult::Ok);
    } else {
        DebugWrite("Cmd() failed");
        setModalResult(ModalResult::Cancel);
    }
    DebugWrite("TConn.configure(): end;");
}

bool TConn::Cmd(char letter) {
    if (!Serial1.Active()) {
        ConnErrorMsg(1);
        return false;
    }
    MsgCmd.Clear();
    MsgCmd.Add(static_cast<std::uint8_t>(letter));
    if (letter == 'T') {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const std::string clock = ClockText(local);
        DebugWrite("T: " + clock);
        std::copy(clock.begin(), clock.end(), m_configBlock.begin());
    }
    const std::span<const std::uint8_t> data(m_configBlock.data(), CommandDataLength(letter));
    for (const std::uint8_t nibble : SplitNibbles(data))
        MsgCmd.Add(nibble);
    MsgCmd.AddETX();
    if (!MsgCmd.Send(0)) {
        DebugWrite("m.Send(0) returned error");
        return false;
    }
    const int r = RxMsg.Receive();
    if (letter == 'C' || letter == 'U') {
        if (r != 1 || RxMsg.Len != 4 || RxMsg.Buf[2] != BlockACK) {
            DebugWrite("C/U: no ack error");
            return false;
        }
        return true;
    }
    if (letter == 'S') {
        if (r != 1 || RxMsg.Len != ReadbackBlockLength) {
            DebugWrite("S: receive error");
            return false;
        }
        m_readback = DecodeReadback({RxMsg.Buf.data(), ReadbackBlockLength});
        m_configBlock = m_readback.Config;
        return true;
    }
    return true;
}

} // namespace tp
