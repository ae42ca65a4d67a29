#include "link/TConn.h"

#include "common/Delay.h"
#include "common/TickSource.h"
#include "link/ConnMessages.h"
#include "link/DownloadProgress.h"
#include "settings/DebugLog.h"

#include <QEventLoop>

namespace tp {

TConn::TConn(const OptionsRecord& options) : m_options(options) {
    Timer1.setSingleShot(true);
    Timer1.setInterval(500);
    QObject::connect(&Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    m_firstByteTimer.setSingleShot(true);
    QObject::connect(&m_firstByteTimer, &QTimer::timeout, [this] {
        if (RxMsg.Connecting)
            RxMsg.ReceiveDeadline = TickCount();
    });
    func = 0;
    for (auto [mesg, payload] : {std::pair{&MsgAck, 0x06}, {&MsgNak, 0x15}, {&MsgDelete, 0x44}}) {
        mesg->Init(Serial1, m_keyboardMode);
        mesg->Add(static_cast<std::uint8_t>(payload));
        mesg->AddETX();
    }
    RxMsg.Init(Serial1, m_keyboardMode);
    MsgCmd.Init(Serial1, m_keyboardMode);
    Serial1.SetBaudrate(2400);
    Serial1.SetDataBits(d8bit);
    Serial1.SetParity(paNone);
    Serial1.SetStopBits(st1bit);
    Serial1.SetFlowMode(fcNone);
    Serial1.WaitOnTxFull = true;
    Serial1.OnRxData = [this] { Serial1RxData(); };
    Serial1.OnErrorMessage = [this](const std::string& text) { showError("Error", text); };
}

TConn::~TConn() {
    Serial1.SetActive(false);
}

void TConn::SetView(ConnView* view) {
    m_view = view;
}

void TConn::SetHost(ConnHost* host) {
    m_host = host;
}

void TConn::SetPortErrorHandler(std::function<void(int code, bool stillOpen)> handler) {
    m_portErrorHandler = std::move(handler);
    if (m_portErrorHandler)
        Serial1.OnError = [this] { m_portErrorHandler(Serial1.ErrorCode(), Serial1.Active()); };
    else
        Serial1.OnError = nullptr;
    restoreErrorRoute();
}

void TConn::restoreErrorRoute() {
    Serial1.NotifyErrors = m_portErrorHandler ? neEvent : neDialog;
}

std::string TConn::CheckPorts() {
    DebugWrite("TConn.CheckPorts();");
    Serial1.NotifyErrors = neNone;
    std::string list;
    for (int port = 1; port <= 9; ++port) {
        Serial1.SetPort(port);
        Serial1.SetActive(true);
        if (Serial1.Active()) {
            list += "COM" + std::to_string(port) + "\r";
            Serial1.SetActive(false);
        }
    }
    restoreErrorRoute();
    if (!list.empty())
        list.pop_back();
    return list;
}

bool TConn::Connect(int port) {
    const std::string model =
        IsChosen(m_options.ScannerModel) ? std::string(1, LetterOf(m_options.ScannerModel)) : "";
    DebugWrite("TConn.Connect(" + std::to_string(port) + ");  [" + model + "]");
    Serial1.NotifyErrors = neNone;
    Serial1.SetActive(false);
    Serial1.SetBaudrate(InfoOf(m_options.ScannerModel).BaudRate);
    Serial1.SetPort(port);
    Serial1.SetActive(true);
    bool opened = Serial1.Active();
    if (opened) {
        DebugWrite("OK");
        if (DebugEnabled()) {
            // Only a trace for support: tells whether a modem rather than a scanner is on the line.
            DebugWrite("-> 41 54 5A 0D 0A");
            Serial1.SendString("ATZ\r\n");
            Delay(60);
            std::string answer;
            Serial1.ReceiveString(answer);
            DebugWrite(">>>" + answer + "<<<");
        }
        if (isR4020() && m_r4020Wakeup()) {
            DebugWrite("SetSignal(msRTS,true); SetSignal(msDTR,false);");
            Serial1.SetSignal(msRTS, true);
            Serial1.SetSignal(msDTR, false);
        }
    } else {
        DebugWrite("ERR " + std::to_string(Serial1.ErrorCode()));
    }
    restoreErrorRoute();
    return opened;
}

void TConn::Disconnect() {
    DebugWrite("TConn.Disconnect;");
    Serial1.SetActive(false);
}

std::string TConn::PortName() const {
    return Serial1.DevicePath().empty() ? PortNameOf(Serial1.Port()) : Serial1.DevicePath();
}

bool TConn::IsActive() {
    return Serial1.Active();
}

bool TConn::Reconnect() {
    Disconnect();
    return Connect(Serial1.Port());
}

bool TConn::ScannerCmd(char letter) {
    DebugWrite(std::string("TConn.ScannerCmd(") + letter + ");");
    if (m_modalLoop != nullptr)
        return false; // one transaction at a time
    func = letter;
    m_modalResult = ModalResult::None;
    if (m_view != nullptr)
        m_view->ShowDialog();
    FormShow();
    QEventLoop loop;
    m_modalLoop = &loop;
    if (m_modalResult == ModalResult::None)
        loop.exec();
    m_modalLoop = nullptr;
    Timer1.stop();
    m_firstByteTimer.stop();
    if (m_view != nullptr)
        m_view->HideDialog();
    FormHide();
    func = 0;
    return m_modalResult == ModalResult::Ok;
}

std::optional<ScannerDownload> TConn::Download(bool deleteAfterDownload) {
    m_deleteAfterDownload = deleteAfterDownload;
    const bool done = ScannerCmd('L');
    m_deleteAfterDownload = false;
    if (!done)
        return std::nullopt;
    return ScannerDownload{m_header, {DataBuf.begin(), DataBuf.begin() + DataLen}};
}

void TConn::FormShow() {
    // A fresh open drops and raises the lines and empties the queues before every transaction.
    Serial1.SetActive(false);
    Serial1.SetActive(true);
    if (isR4020() && m_r4020Wakeup()) {
        Serial1.SetSignal(msRTS, true);
        Serial1.SetSignal(msDTR, false);
    }
    Timer1.start();
}

void TConn::Timer1Timer() {
    Timer1.stop();
    showProgress(0);
    std::string port = m_host != nullptr ? m_host->PortText() : std::string();
    if (port.empty())
        port = PortName();
    showInfo(" Please connect scanner to " + port + " and press download button on scanner!");
    if (isR4020() && m_r4020Wakeup())
        wakeUpR4020();

    m_inTransaction = true;
    if (func == 0) {
        showError("INTERNAL ERROR!", "Variable \"func\" not set in procedure TConn.Timer1Timer");
        setModalResult(ModalResult::Cancel);
    } else if (func == 'L') {
        download();
    } else {
        configure(func);
    }
    m_inTransaction = false;
    func = 0;
}

void TConn::wakeUpR4020() {
    DebugWrite("waking up R-4020...");
    Serial1.SetSignal(msDTR, false);
    Delay(300);
    Serial1.SetSignal(msDTR, true);
    Delay(300);
    Serial1.SendByte(0x55);
    Serial1.SendByte(0x55);
    DebugWrite("-> 55 55");
    Serial1.SetSignal(msDTR, false);
}

void TConn::FormHide() {
    showProgress(0);
}

void TConn::setModalResult(ModalResult result) {
    m_modalResult = result;
    if (m_modalLoop != nullptr)
        m_modalLoop->exit();
}

void TConn::CancelClick() {
    RxMsg.ReceiveDeadline = TickCount();
    // Before the transaction has started the showing simply ends; during it the byte wait gives up and
    // the transaction ends through its own failure path.
    if (!m_inTransaction && m_modalLoop != nullptr) {
        Timer1.stop();
        setModalResult(ModalResult::Cancel);
    }
}

void TConn::Serial1RxData() {
    if (WedgeBusy || Serial1.RxWaiting() <= 0 || !m_keyboardMode)
        return;
    WedgeBusy = true;
    if (m_host != nullptr)
        m_host->ClearOutputText();
    // A scan whose start byte was answered is typed even when keyboard mode ended meanwhile: the
    // scanner has let it go.
    if (kbw() && (m_keyboardMode || RxMsg.Acknowledged) && m_host != nullptr)
        m_host->DeliverWedgeRecord(Records());
    WedgeBusy = false;
    RxMsg.Acknowledged = false;
    auto waiting = std::move(m_afterWedgeScan);
    m_afterWedgeScan.clear();
    for (const auto& action : waiting)
        action();
}

void TConn::AfterWedgeScan(std::function<void()> action) {
    if (WedgeBusy && RxMsg.Acknowledged)
        m_afterWedgeScan.push_back(std::move(action));
    else
        action();
}

void TConn::ConnErrorMsg(int code) {
    DebugWrite("TConn.ConnErrorMsg(" + std::to_string(code) + ");");
    if (const auto text = ConnMessageText(code, PortName(), Serial1.OpenFailure()))
        showError("", *text);
}

void TConn::showError(const std::string& caption, const std::string& text) {
    DebugWrite("TConn: error told to the user: " + text);
    if (m_host != nullptr)
        m_host->ShowError(caption, text);
}

void TConn::showInfo(const std::string& text) {
    if (m_view != nullptr)
        m_view->SetInfo(text);
}

void TConn::showProgress(unsigned percent) {
    if (m_view == nullptr)
        return;
    m_view->SetProgress(static_cast<int>(percent), DataLen);
    m_view->SetProgressTitle(ProgressTitle(percent));
}

void TConn::startConnecting() {
    RxMsg.Connecting = true;
    if (m_firstByteWait < 1000000)
        m_firstByteTimer.start(static_cast<int>(m_firstByteWait));
}

void TConn::failedScanAlert() {
    if (m_view != nullptr)
        m_view->Beep(2000, 150);
    Delay(100);
    if (m_view != nullptr)
        m_view->Beep(2000, 150);
}

} // namespace tp
