#pragma once

#include "settings/Options.h"
#include "typing/Key.h"

#include <cstdint>
#include <string>

namespace tp {

// Actions of a key-map entry for Shift, Ctrl or Alt, in the high bits of its flags.
inline constexpr std::uint8_t KeyActionNext = 0x00;
inline constexpr std::uint8_t KeyActionToggle = 0x40;
inline constexpr std::uint8_t KeyActionPress = 0x80;

// Shift, Ctrl and Alt that control characters switch on for the next character or until toggled off.
struct KeyboardModifierState {
    bool ShiftNext = false;
    bool CtrlNext = false;
    bool AltNext = false;
    bool ShiftLock = false;
    bool CtrlLock = false;
    bool AltLock = false;
};

// Keyboard mode's typing: turns lines into characters and keys of the back end in force (Keyboard()),
// with the key map, function key emulation and terminator of the settings. It owns the modifier state,
// which lives as long as the session and carries over from one line, and one scan, to the next.
class TypingSession {
public:
    // Types by the rules of `options` as they are at each line; the record outlives the session.
    explicit TypingSession(const OptionsRecord& options) : m_options(options) {}
    explicit TypingSession(const OptionsRecord&& options) = delete;

    // Types `text` (Latin-1) into the focused application, then the terminator key chosen in the
    // settings. Control characters become the keys of the key map when function key emulation is on.
    void TypeString(const std::string& text);

    const KeyboardModifierState& Modifiers() const { return m_modifiers; }

private:
    void typeCharacter(unsigned char ch);
    void typeControlCharacter(unsigned char ch);
    std::uint8_t stateModifiers() const;
    void clearNextModifiers();

    const OptionsRecord& m_options;
    KeyboardModifierState m_modifiers;
};

// Presses and releases one virtual key (as the key map stores it) with the `modifiers` (KeyModifier bits)
// held around it; a code that names no key presses nothing.
void PressKey(std::uint16_t key, std::uint8_t modifiers);

// The text shown for a key-map entry, e.g. "Shift+Tab", "Ctrl (toggle mode)", "F1".
std::string KeyName(std::uint16_t key, std::uint8_t flags);

} // namespace tp
