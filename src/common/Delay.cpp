#include "common/Delay.h"

#include "common/TickSource.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <chrono>
#include <thread>

namespace tp {

void PumpEvents() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Delay(std::uint64_t ms) {
    const std::uint64_t start = TickCount();
    while (TickCount() - start <= ms) {
        PumpEvents();
        // Sleep in short slices: the wait stays responsive to events and costs no CPU.
        const std::uint64_t elapsed = TickCount() - start;
        const std::uint64_t remaining = ms + 1 > elapsed ? ms + 1 - elapsed : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::uint64_t>(remaining, 5)));
    }
}

} // namespace tp
