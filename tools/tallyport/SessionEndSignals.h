#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

// The end of the session (logout sends SIGTERM or SIGHUP; Ctrl+C in a terminal SIGINT) becomes one call on
// the event loop, through a self-pipe: the handler only writes a byte, the loop does the work.
class SessionEndSignals {
public:
    explicit SessionEndSignals(std::function<void()> onEnd);
    ~SessionEndSignals();
    SessionEndSignals(const SessionEndSignals&) = delete;
    SessionEndSignals& operator=(const SessionEndSignals&) = delete;

private:
    std::function<void()> m_onEnd;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
