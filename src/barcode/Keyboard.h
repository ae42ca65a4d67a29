#pragma once

#include <cstdint>
#include <string>

namespace tp {

// Modifiers a key gets pressed with.
enum KeyModifier : std::uint8_t { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

// Actions of a key-map entry for Shift, Ctrl or Alt, in the high bits of its flags.
inline constexpr std::uint8_t KeyActionNext = 0x00;
inline constexpr std::uint8_t KeyActionToggle = 0x40;
inline constexpr std::uint8_t KeyActionPress = 0x80;

// Shift, Ctrl and Alt that control characters switch on for the next character or until toggled off.
// They live for the whole run and carry over from one line, and one scan, to the next.
struct KeyboardModifierState {
    bool ShiftNext = false;
    bool CtrlNext = false;
    bool AltNext = false;
    bool ShiftLock = false;
    bool CtrlLock = false;
    bool AltLock = false;
};
extern KeyboardModifierState ModifierState;

// Types `text` (Latin-1) into the focused application, then the terminator key chosen in the settings.
// Control characters become the keys of the key map when function key emulation is on.
void TypeString(const std::string& text);

// Presses and releases one virtual key with the `modifiers` (KeyModifier bits) held around it.
void PressKey(std::uint8_t key, std::uint8_t modifiers, bool extended = false);

// Types a character code as Alt + four keypad digits.
void TypeAltCode(unsigned char code);

// The text shown for a key-map entry, e.g. "Shift+Tab", "Ctrl (toggle mode)", "F1".
std::string KeyName(std::uint16_t key, std::uint8_t flags);

} // namespace tp
