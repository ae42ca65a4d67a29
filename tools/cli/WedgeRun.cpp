#include "WedgeRun.h"

#include "CliCommand.h"
#include "CliSettings.h"
#include "link/TConn.h"

namespace tp::cli {

WedgeRun::WedgeRun(TConn& conn, std::string portName) : m_conn(conn), m_portName(std::move(portName)) {
    // Errors of the open port come here rather than as a box, so a hang-up can end the run.
    m_conn.SetPortErrorHandler([this](int code, bool stillOpen) { serialError(code, stillOpen); });
}

WedgeRun::~WedgeRun() {
    m_conn.SetPortErrorHandler({});
}

int WedgeRun::Exec() {
    if (!m_status)
        m_loop.exec();
    return m_status.value_or(ExitOk);
}

void WedgeRun::Interrupt() {
    // A reception waiting for a start byte ends at once when keyboard mode goes off; one already
    // answered runs to its end and is typed before the loop sees the exit.
    m_conn.SetKeyboardMode(false);
    finish(ExitOk);
}

void WedgeRun::serialError(int code, bool stillOpen) {
    const std::string& portName = m_portName;
    const std::string reason = TSerial::ErrorText(code);
    if (stillOpen) {
        PrintMessage(portName + ": " + reason);
        return;
    }
    PrintMessage("the line on " + portName + " was hung up (" + reason + "); keyboard mode ended");
    m_conn.SetKeyboardMode(false);
    finish(ExitFailed);
}

void WedgeRun::finish(int status) {
    if (m_status)
        return;
    m_status = status;
    m_loop.exit(status);
}

} // namespace tp::cli
