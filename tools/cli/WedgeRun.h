#pragma once

#include <QEventLoop>
#include <optional>
#include <string>

namespace tp {
class TConn;
}

namespace tp::cli {

// Leaves keyboard mode on the first of: SIGINT/SIGTERM (status 0) or the line hanging up (status 1).
// A scan whose start byte the scanner has seen answered is received and typed to the end first; one not
// yet answered stays in the scanner.
class WedgeRun {
public:
    // Takes over the port's error reports for the run; `portName` names the port in messages.
    WedgeRun(TConn& conn, std::string portName);
    ~WedgeRun();
    WedgeRun(const WedgeRun&) = delete;
    WedgeRun& operator=(const WedgeRun&) = delete;

    // Serves scans until the run ends; its exit status.
    int Exec();
    // SIGINT or SIGTERM.
    void Interrupt();

private:
    void serialError(int code, bool stillOpen);
    void finish(int status);

    TConn& m_conn;
    std::string m_portName;
    QEventLoop m_loop;
    std::optional<int> m_status;
};

} // namespace tp::cli
