#include "WakeChannel.h"

#include <cstdint>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace tp::scanner {

WakeChannel::WakeChannel() : m_fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (m_fd < 0)
        throw std::runtime_error("cannot create an eventfd");
}

WakeChannel::~WakeChannel() {
    close(m_fd);
}

void WakeChannel::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(m_fd, &one, sizeof one);
}

void WakeChannel::requestStop(Stop stop) {
    Stop expected = Stop::None;
    m_stop.compare_exchange_strong(expected, stop);
    wake();
}

void WakeChannel::drain() {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read(m_fd, &count, sizeof count);
}

} // namespace tp::scanner
