#pragma once

#include <cstdint>

namespace tp {

// Modifiers a key gets pressed with; the same bits as a key-map entry's flags.
enum KeyModifier : std::uint8_t { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

// The keys the typing presses by name: keys that type no character, and the keys of the main block
// named after what they type on a US keyboard (letters by their letter, so Z is the key that types z
// in any layout; punctuation keys by their US position). Back ends find each on the user's keyboard.
enum class Key : std::uint8_t {
    NoKey,
    BackSpace,
    Tab,
    Clear, // keypad 5 without Num Lock
    Return,
    Shift,
    Control,
    Alt,
    Pause,
    CapsLock,
    Escape,
    Space,
    PageUp,
    PageDown,
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    PrintScreen,
    Insert,
    Delete,
    Digit0,          // ... Digit9 follow in order
    A = Digit0 + 10, // ... Z follow in order
    SuperLeft = A + 26,
    SuperRight,
    Menu,
    Keypad0, // ... Keypad9 follow in order
    KeypadMultiply = Keypad0 + 10,
    KeypadAdd,
    KeypadSeparator,
    KeypadSubtract,
    KeypadDecimal,
    KeypadDivide,
    F1, // ... F24 follow in order
    NumLock = F1 + 24,
    ScrollLock,
    ShiftLeft,
    ShiftRight,
    ControlLeft,
    ControlRight,
    AltLeft,
    AltRight,
    Semicolon,
    Equal,
    Comma,
    Minus,
    Period,
    Slash,
    Grave,
    BracketLeft,
    Backslash,
    BracketRight,
    Apostrophe,
    LessGreater, // the extra key beside left Shift on ISO keyboards
    Count
};

constexpr Key KeyAfter(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}
constexpr Key LetterKey(char upper) {
    return KeyAfter(Key::A, upper - 'A');
}
constexpr Key DigitKey(int digit) {
    return KeyAfter(Key::Digit0, digit);
}
constexpr Key KeypadKey(int digit) {
    return KeyAfter(Key::Keypad0, digit);
}
constexpr Key FunctionKey(int number) { // F1 .. F24
    return KeyAfter(Key::F1, number - 1);
}

// The modifier (ModShift, ModCtrl, ModAlt) that a modifier key sets; 0 for other keys.
constexpr std::uint8_t ModifierOfKey(Key key) {
    switch (key) {
    case Key::Shift:
    case Key::ShiftLeft:
    case Key::ShiftRight:
        return ModShift;
    case Key::Control:
    case Key::ControlLeft:
    case Key::ControlRight:
        return ModCtrl;
    case Key::Alt:
    case Key::AltLeft:
    case Key::AltRight:
        return ModAlt;
    default:
        return 0;
    }
}

} // namespace tp
