#include "app/SignalNotifier.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tp::app {
namespace {

int pipeFds[2] = {-1, -1};

// The byte says which signal came: every signal number fits into one.
void onSignal(int number) {
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
}

} // namespace

SignalNotifier::SignalNotifier(std::function<void()> onInterrupt, std::initializer_list<int> signalNumbers)
    : m_onInterrupt(std::move(onInterrupt)) {
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        unsigned char drain[16];
        ssize_t count = 0;
        while ((count = ::read(pipeFds[0], drain, sizeof drain)) > 0)
            m_lastSignal = drain[count - 1];
        m_onInterrupt();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : signalNumbers) {
        struct sigaction previous {};
        ::sigaction(number, &action, &previous);
        m_previous.emplace_back(number, previous);
    }
}

SignalNotifier::~SignalNotifier() {
    if (!m_notifier)
        return;
    for (const auto& [number, previous] : m_previous)
        ::sigaction(number, &previous, nullptr);
    m_notifier.reset();
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

} // namespace tp::app
