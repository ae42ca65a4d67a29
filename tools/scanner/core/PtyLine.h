#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace tp::scanner {

class TraceWriter;
class WakeChannel;

// The scanner's end of the serial line: the master of a pseudo-terminal. The PC opens the slave.
class PtyLine {
public:
    using Clock = std::chrono::steady_clock;
    enum class Result { Ok, Timeout, Woken, Stopped, Closed };

    // Opens a new pty in raw mode; on failure returns null and sets `error`.
    static std::unique_ptr<PtyLine> Create(std::string& error);
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    const std::string& portPath() const { return m_portPath; }
    // Makes `path` a symbolic link to the port (replacing an old link there); error text or empty.
    std::string linkAt(const std::string& path);
    // Paces sending at `baud` (0 sends without pacing); call it from the thread that sends.
    void setBaud(int baud);
    void setTrace(TraceWriter* trace) { m_trace = trace; }
    void setWakeChannel(WakeChannel* wake) { m_wake = wake; }

    // Sends the bytes; when paced, each one once its 10 bit times on the line are over.
    Result send(std::string_view bytes);
    // Appends what the PC sent; waits until something came, the deadline, or a stop request (any wake
    // when `returnOnWake`).
    Result receive(std::string& bytes, Clock::time_point deadline, bool returnOnWake = false);
    // Bytes the PC has not read yet (a freshly opened or purged port has none).
    std::size_t unreadByPeer() const;
    // The speed the PC set on its end of the line, in baud (a pty carries it without enforcing it).
    int peerBaud() const;
    // Waits (up to `longest`) until the PC has read what was sent, so that ending the scanner right after
    // an answer does not throw the answer away with the line.
    void drain(std::chrono::milliseconds longest);
    // Closes the line as a pulled cable does; the port path disappears.
    void hangUp();
    bool isOpen() const { return m_master >= 0; }

private:
    PtyLine() = default;
    Result sleepUntil(Clock::time_point when);
    Result writeAll(std::string_view bytes);
    void removeLink();

    int m_master = -1;
    int m_heldSlave = -1; // keeps the line alive while the PC reopens its port, and tells unread bytes
    std::string m_portPath;
    std::string m_linkPath;
    int m_baud = 0;
    Clock::time_point m_lineFreeAt; // when the last paced byte sent is through
    TraceWriter* m_trace = nullptr;
    WakeChannel* m_wake = nullptr;
};

} // namespace tp::scanner
