#include "WedgeRun.h"

#include "CliCommand.h"
#include "CliSettings.h"
#include "link/TConn.h"
#include "settings/Options.h"

namespace tp::cli {

WedgeRun::WedgeRun(TConn& conn, int port) : m_conn(conn), m_port(port) {
    // Errors of the open port come here rather than as a box, so a hang-up can end the run.
    m_conn.Serial1.NotifyErrors = neEvent;
    m_conn.Serial1.OnError = [this] { serialError(); };
}

WedgeRun::~WedgeRun() {
    m_conn.Serial1.OnError = nullptr;
    m_conn.Serial1.NotifyErrors = neDialog;
}

int WedgeRun::Exec() {
    if (!m_status)
        m_loop.exec();
    return m_status.value_or(ExitOk);
}

void WedgeRun::Interrupt() {
    // The byte wait of a reception in progress ends at once when keyboard mode goes off.
    Options.KeyboardWedgeMode = 0;
    finish(ExitOk);
}

void WedgeRun::serialError() {
    const std::string portName = "COM" + std::to_string(m_port);
    const std::string reason = TSerial::ErrorText(m_conn.Serial1.ErrorCode());
    if (m_conn.IsActive()) {
        PrintMessage(portName + ": " + reason);
        return;
    }
    PrintMessage("the line on " + portName + " was hung up (" + reason + "); keyboard mode ended");
    Options.KeyboardWedgeMode = 0;
    finish(ExitFailed);
}

void WedgeRun::finish(int status) {
    if (m_status)
        return;
    m_status = status;
    m_loop.exit(status);
}

} // namespace tp::cli
