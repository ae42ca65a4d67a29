#pragma once

#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

namespace tp::test {

// The virtual scanner as a child process on a pty linked as COMn in the ports folder. Commands go to
// its standard input; its report lines and its byte trace are read back.
class VirtualScanner {
public:
    // `arguments` are added to the link and trace options; returns when the port is ready.
    VirtualScanner(const std::string& portsFolder, int port, const QStringList& arguments);
    ~VirtualScanner();
    VirtualScanner(const VirtualScanner&) = delete;
    VirtualScanner& operator=(const VirtualScanner&) = delete;

    bool Ready() const { return m_ready; }
    void Command(const std::string& line);
    // Waits for a report line that starts with `prefix` and returns it; empty when the scanner ended.
    std::string WaitForLine(const std::string& prefix) {
        return WaitForLine(std::vector<std::string>{prefix});
    }
    // The same for the first line that starts with any of `prefixes`.
    std::string WaitForLine(const std::vector<std::string>& prefixes);
    // Waits until the scanner has finished its exchange (done, failed or hung up), so its trace is complete.
    std::string WaitForExchangeEnd();
    // Every byte the PC sent, in order, as "82 00 4C 83 4D ..." (upper-case hex, one blank apart).
    std::string ReceivedHex() const;
    // Every byte the scanner sent, in the same form.
    std::string SentHex() const;

private:
    std::string traceHex(const char* direction) const;

    QProcess m_process;
    std::string m_tracePath;
    std::string m_pending;
    bool m_ready = false;
};

} // namespace tp::test
