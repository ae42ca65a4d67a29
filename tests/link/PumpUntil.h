#pragma once

#include "common/Delay.h"

#include <chrono>
#include <thread>

namespace tp::test {

// Serves the event loop until `done` holds; the watcher's hand-overs run meanwhile.
template <class Condition> void PumpUntil(Condition done) {
    while (!done()) {
        PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Serves the event loop for a while, for checks that something does not happen.
inline void PumpFor(int milliseconds) {
    for (int i = 0; i < milliseconds; ++i) {
        PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace tp::test
