#include "ScannerSession.h"

#include "CliSettings.h"
#include "app/ErrorMsg.h"
#include "common/Delay.h"
#include "common/TickSource.h"
#include "link/LinkFlags.h"
#include "settings/DebugLog.h"
#include "settings/Options.h"
#include "settings/SettingsModel.h"

namespace tp::cli {

bool LoadScannerSettings(SettingsModel& model, const CliArgs& args) {
    if (!LoadCommandSettings(model, args))
        return false;
    R4020Wakeup = model.Checked(ControlId::CheckBox_R4020Wakeup);
    // A transaction runs with the window's view of the scanner, never in keyboard mode, whatever mode
    // the desktop program was left in.
    Options.KeyboardWedgeMode = 0;
    return true;
}

ScannerSession::ScannerSession() : m_interrupt([this] { m_conn.CancelClick(); }) {
    SetUi(&m_ui);
    m_conn.SetView(&m_view);
}

ScannerSession::~ScannerSession() {
    m_conn.Disconnect();
    SetUi(nullptr);
}

bool ScannerSession::Open(int port) {
    return OpenPort(m_conn, port);
}

bool OpenPort(TConn& conn, int port) {
    conn.Disconnect();
    if (conn.Connect(port))
        return true;
    app::ErrorMsg(7, port, &conn.OpenFailure());
    return false;
}

std::optional<int> ParsePortName(const std::string& name) {
    if (name.size() != 4)
        return std::nullopt;
    const std::string prefix = name.substr(0, 3);
    if ((prefix != "COM" && prefix != "com") || name[3] < '1' || name[3] > '9')
        return std::nullopt;
    return name[3] - '0';
}

} // namespace tp::cli
