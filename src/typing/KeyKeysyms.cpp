#include "typing/KeyKeysyms.h"

#include <X11/keysym.h>

namespace tp {
namespace {

// Keys that type no character, known by their symbol on the first or second level.
constexpr KeysymKey functionKeys[] = {
    {XK_BackSpace, Key::BackSpace},
    {XK_Tab, Key::Tab},
    {XK_KP_Begin, Key::Clear},
    {XK_Return, Key::Return},
    {XK_Shift_L, Key::Shift},
    {XK_Control_L, Key::Control},
    {XK_Alt_L, Key::Alt},
    {XK_Pause, Key::Pause},
    {XK_Caps_Lock, Key::CapsLock},
    {XK_Escape, Key::Escape},
    {XK_space, Key::Space},
    {XK_Prior, Key::PageUp},
    {XK_Next, Key::PageDown},
    {XK_End, Key::End},
    {XK_Home, Key::Home},
    {XK_Left, Key::Left},
    {XK_Up, Key::Up},
    {XK_Right, Key::Right},
    {XK_Down, Key::Down},
    {XK_Print, Key::PrintScreen},
    {XK_Insert, Key::Insert},
    {XK_Delete, Key::Delete},
    {XK_Super_L, Key::SuperLeft},
    {XK_Super_R, Key::SuperRight},
    {XK_Menu, Key::Menu},
    {XK_KP_0, KeypadKey(0)},
    {XK_KP_1, KeypadKey(1)},
    {XK_KP_2, KeypadKey(2)},
    {XK_KP_3, KeypadKey(3)},
    {XK_KP_4, KeypadKey(4)},
    {XK_KP_5, KeypadKey(5)},
    {XK_KP_6, KeypadKey(6)},
    {XK_KP_7, KeypadKey(7)},
    {XK_KP_8, KeypadKey(8)},
    {XK_KP_9, KeypadKey(9)},
    {XK_KP_Multiply, Key::KeypadMultiply},
    {XK_KP_Add, Key::KeypadAdd},
    {XK_KP_Separator, Key::KeypadSeparator},
    {XK_KP_Subtract, Key::KeypadSubtract},
    {XK_KP_Decimal, Key::KeypadDecimal},
    {XK_KP_Divide, Key::KeypadDivide},
    {XK_Num_Lock, Key::NumLock},
    {XK_Scroll_Lock, Key::ScrollLock},
    {XK_Shift_R, Key::ShiftRight},
    {XK_Control_R, Key::ControlRight},
    {XK_Alt_R, Key::AltRight},
    {XK_ISO_Level3_Shift, Key::AltRight},
};

// Punctuation keys named after the US character they type unshifted.
constexpr KeysymKey punctuationKeys[] = {
    {XK_semicolon, Key::Semicolon},   {XK_equal, Key::Equal},
    {XK_comma, Key::Comma},           {XK_minus, Key::Minus},
    {XK_period, Key::Period},         {XK_slash, Key::Slash},
    {XK_grave, Key::Grave},           {XK_bracketleft, Key::BracketLeft},
    {XK_backslash, Key::Backslash},   {XK_bracketright, Key::BracketRight},
    {XK_apostrophe, Key::Apostrophe},
};

} // namespace

std::span<const KeysymKey> FunctionKeyKeysyms() {
    return functionKeys;
}

std::span<const KeysymKey> PunctuationKeyKeysyms() {
    return punctuationKeys;
}

unsigned long KeysymOfKey(Key key) {
    if (key >= LetterKey('A') && key <= LetterKey('Z'))
        return XK_a + (static_cast<unsigned long>(key) - static_cast<unsigned long>(Key::A));
    if (key >= DigitKey(0) && key <= DigitKey(9))
        return XK_0 + (static_cast<unsigned long>(key) - static_cast<unsigned long>(Key::Digit0));
    if (key >= FunctionKey(1) && key <= FunctionKey(24))
        return XK_F1 + (static_cast<unsigned long>(key) - static_cast<unsigned long>(Key::F1));
    for (const auto& named : functionKeys)
        if (named.key == key)
            return named.keysym;
    for (const auto& named : punctuationKeys)
        if (named.key == key)
            return named.keysym;
    return 0;
}

} // namespace tp
