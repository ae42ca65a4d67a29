#pragma once

#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tp::app {

// Turns SIGINT (Ctrl+C), or the given signals, into a call of `onInterrupt` on the event loop, through a
// self-pipe: the signal handler only writes one byte, the loop does the work. The previous handlers are
// restored on destruction. The pipe is the process's one: only one notifier may live at a time.
class SignalNotifier {
public:
    explicit SignalNotifier(std::function<void()> onInterrupt,
                            std::initializer_list<int> signalNumbers = {SIGINT});
    ~SignalNotifier();
    SignalNotifier(const SignalNotifier&) = delete;
    SignalNotifier& operator=(const SignalNotifier&) = delete;

    // The signal that arrived last (SIGINT, SIGTERM, ...), once the loop has served it; 0 before.
    int LastSignal() const { return m_lastSignal; }

private:
    std::function<void()> m_onInterrupt;
    int m_lastSignal = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<std::pair<int, struct sigaction>> m_previous;
};

} // namespace tp::app
