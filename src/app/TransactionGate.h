#pragma once

#include <QTimer>
#include <deque>
#include <functional>
#include <string>

namespace tp::app {

// One thing at a time on the serial line. A scanner transaction runs in a modal loop that keeps serving
// events, so a tray click, another program's request or a second start can arrive in its middle; any of
// them may reopen the port or change the model under the transfer. The gate holds such events back
// until the line is quiet again and then runs them in the order they came.
class TransactionGate {
public:
    explicit TransactionGate(std::function<bool()> lineBusy);

    // Runs `event` at once when the line is quiet; otherwise keeps it for later and returns true.
    bool Postpone(const std::string& name, std::function<void()> event);
    bool LineBusy() const { return m_lineBusy(); }
    std::size_t Waiting() const { return m_waiting.size(); }

private:
    void runWaiting();

    std::function<bool()> m_lineBusy;
    std::deque<std::function<void()>> m_waiting;
    QTimer m_poll;
    bool m_draining = false; // a waiting event runs: its own gate check lets it through
};

} // namespace tp::app
