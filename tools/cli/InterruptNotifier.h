#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tp::cli {

// Turns SIGINT (Ctrl+C) into a call of `onInterrupt` on the event loop, through a self-pipe: the signal
// handler only writes one byte, the loop does the work. The previous handler is restored on destruction.
class InterruptNotifier {
public:
    explicit InterruptNotifier(std::function<void()> onInterrupt);
    ~InterruptNotifier();
    InterruptNotifier(const InterruptNotifier&) = delete;
    InterruptNotifier& operator=(const InterruptNotifier&) = delete;

private:
    std::function<void()> m_onInterrupt;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tp::cli
