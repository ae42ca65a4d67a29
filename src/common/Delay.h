#pragma once

#include <cstdint>

namespace tp {

// Waits until the tick count has advanced by more than `ms`, serving the event loop meanwhile so that
// timers, the Cancel button and the serial watcher's hand-overs keep running.
void Delay(std::uint64_t ms);

// Serves pending events of the calling thread's event loop once, if there is an application object.
void PumpEvents();

} // namespace tp
