#include "app/TransactionGate.h"

#include "settings/DebugLog.h"

namespace tp::app {
namespace {

// How often a waiting event looks whether the transaction has ended: quick next to a person's reaction.
constexpr int PollMs = 50;

} // namespace

TransactionGate::TransactionGate(std::function<bool()> lineBusy) : m_lineBusy(std::move(lineBusy)) {
    m_poll.setInterval(PollMs);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { runWaiting(); });
}

bool TransactionGate::Postpone(const std::string& name, std::function<void()> event) {
    if (!m_lineBusy() && (m_waiting.empty() || m_draining))
        return false;
    DebugWrite(name + ": waits until the scanner transaction has ended");
    m_waiting.push_back([name, event = std::move(event)] {
        DebugWrite(name + ": runs now that the scanner transaction has ended");
        event();
    });
    m_poll.start();
    return true;
}

void TransactionGate::runWaiting() {
    // An event may start a transaction of its own; the rest wait for that one too.
    while (!m_waiting.empty() && !m_lineBusy()) {
        auto event = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_draining = true;
        event();
        m_draining = false;
    }
    if (m_waiting.empty())
        m_poll.stop();
}

} // namespace tp::app
