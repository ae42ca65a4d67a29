#pragma once

#include <Qt>
#include <cstdint>
#include <optional>

namespace tp {

// The Windows virtual-key code of a key that Qt reports, as the key map stores keys: letters, digits,
// F1-F24, navigation, keypad, and punctuation by its position on a US keyboard. `scanCode` is the
// key's set-1 scan code when the platform reports one (0 when not): it places the printable keys of
// any layout where a US keyboard has them. Nothing for a key without a code.
std::optional<std::uint16_t> VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, unsigned scanCode = 0);

// The set-1 scan code of an X11 key code (the evdev code plus 8); 0 when there is none.
unsigned ScanCodeOfX11KeyCode(unsigned keyCode);

// Shift, Ctrl and Alt of a Qt modifier state as key-map flags (1, 2, 4).
std::uint8_t KeyMapModifiers(Qt::KeyboardModifiers modifiers);

} // namespace tp
