#pragma once

#include <cstdint>

namespace tp::app {

// The running program's state. Its values are the settings' "Mode" byte, which tells only whether
// keyboard mode is on: standby and an open window both store 0.
enum class TrayState : std::uint8_t { Standby, Window, Keyboard };

constexpr std::uint8_t StoredModeByte(TrayState state) {
    return state == TrayState::Keyboard ? 1 : 0;
}

// The state a stored "Mode" byte starts in; any value but 0 is keyboard mode.
constexpr TrayState TrayStateOfStoredMode(std::uint8_t mode) {
    return mode != 0 ? TrayState::Keyboard : TrayState::Standby;
}

} // namespace tp::app
