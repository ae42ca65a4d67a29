#pragma once

#include <atomic>

namespace tp::scanner {

// Wakes the scanner's waits: a new command arrived, or the user asked it to stop (quit, hang up,
// SIGTERM). Waking and asking to stop are safe from a signal handler.
class WakeChannel {
public:
    enum class Stop { None, Quit, HangUp };

    WakeChannel();
    ~WakeChannel();
    WakeChannel(const WakeChannel&) = delete;
    WakeChannel& operator=(const WakeChannel&) = delete;

    int fd() const { return m_fd; }
    void wake();
    void requestStop(Stop stop);
    Stop stopRequested() const { return m_stop.load(); }
    void drain();

private:
    int m_fd = -1;
    std::atomic<Stop> m_stop{Stop::None};
};

} // namespace tp::scanner
