#include "ScannerSession.h"

#include "CliSettings.h"
#include "app/ErrorMsg.h"
#include "common/Delay.h"
#include "common/TickSource.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"

#include <csignal>

namespace tp::cli {

bool LoadScannerSettings(SettingsModel& model, const CliArgs& args) {
    if (!LoadCommandSettings(model, args))
        return false;
    // A transaction runs with the window's view of the scanner, never in keyboard mode (the connection
    // starts with it off), whatever mode the desktop program was left in; settings the command stores
    // record that mode too.
    model.Opts().KeyboardWedgeMode = 0;
    return true;
}

ScannerSession::ScannerSession(const OptionsRecord& options)
    : m_conn(options), m_interrupt(
                           [this] {
                               m_ui.Silence();
                               m_conn.CancelClick();
                           },
                           {SIGINT, SIGTERM}) {
    SetUi(&m_ui);
    m_conn.SetView(&m_view);
    m_conn.SetHost(&m_host);
}

ScannerSession::~ScannerSession() {
    m_conn.Disconnect();
    SetUi(nullptr);
}

bool ScannerSession::Open(const PortChoice& port) {
    return OpenPort(m_conn, port);
}

std::optional<int> ScannerSession::Cancelled() const {
    const int signal = m_interrupt.LastSignal();
    if (signal == 0)
        return std::nullopt;
    PrintMessage(signal == SIGINT ? "cancelled by Ctrl+C" : "cancelled by SIGTERM");
    return 128 + signal;
}

bool OpenPort(TConn& conn, const PortChoice& port) {
    conn.Disconnect();
    conn.SetDevicePath(port.Device);
    if (conn.Connect(port.Number))
        return true;
    app::ErrorMsg(7, conn.PortName(), conn.OpenFailure());
    return false;
}

} // namespace tp::cli
