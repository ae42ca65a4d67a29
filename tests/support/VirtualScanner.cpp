#include "support/VirtualScanner.h"

#include "support/TempHome.h"

#include <sstream>

namespace tp::test {

VirtualScanner::VirtualScanner(const std::string& portsFolder, int port, const QStringList& arguments)
    : m_tracePath(portsFolder + "/trace-COM" + std::to_string(port) + ".txt") {
    QStringList all = {"--link", QString::fromStdString(portsFolder + "/COM" + std::to_string(port)),
                       "--trace", QString::fromStdString(m_tracePath)};
    all += arguments;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(TALLYPORT_SCANNER, all);
    m_ready = !WaitForLine("port ").empty();
}

VirtualScanner::~VirtualScanner() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    Command("quit");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void VirtualScanner::Command(const std::string& line) {
    m_process.write((line + "\n").c_str());
    m_process.waitForBytesWritten();
}

std::string VirtualScanner::WaitForExchangeEnd() {
    return WaitForLine({"download done", "command ", "exchange failed", "hangup", "scan "});
}

std::string VirtualScanner::WaitForLine(const std::vector<std::string>& prefixes) {
    for (;;) {
        std::size_t end;
        while ((end = m_pending.find('\n')) != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            for (const std::string& prefix : prefixes)
                if (line.rfind(prefix, 0) == 0)
                    return line;
        }
        if (m_process.state() == QProcess::NotRunning && m_process.bytesAvailable() == 0)
            return {};
        if (m_process.bytesAvailable() == 0)
            m_process.waitForReadyRead(1000);
        m_pending += m_process.readAllStandardOutput().toStdString();
    }
}

std::string VirtualScanner::traceHex(const char* direction) const {
    std::istringstream trace(ReadFile(m_tracePath));
    std::string line;
    std::string hex;
    const std::string marker = std::string(" ") + direction + " ";
    while (std::getline(trace, line)) {
        const auto at = line.find(marker);
        if (at == std::string::npos)
            continue;
        if (!hex.empty())
            hex += ' ';
        hex += line.substr(at + marker.size());
    }
    return hex;
}

std::string VirtualScanner::ReceivedHex() const {
    return traceHex("RX");
}

std::string VirtualScanner::SentHex() const {
    return traceHex("TX");
}

} // namespace tp::test
