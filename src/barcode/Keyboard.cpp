#include "barcode/Keyboard.h"

#include "platform/keyboard/KeyboardBackend.h"
#include "settings/Options.h"

#include <cstdio>

namespace tp {
namespace {

constexpr std::uint8_t VkShift = 16;
constexpr std::uint8_t VkCtrl = 17;
constexpr std::uint8_t VkAlt = 18;
constexpr std::uint8_t VkNumpad0 = 96;

void keyTransition(KeyboardBackend& keyboard, std::uint8_t vk, std::uint32_t flags) {
    keyboard.KeybdEvent(vk, static_cast<std::uint8_t>(keyboard.MapVirtualKey(vk)), flags);
}

// Shift, Ctrl and Alt that the modifier state adds to the next key.
std::uint8_t stateModifiers() {
    const auto& state = ModifierState;
    std::uint8_t modifiers = 0;
    if (state.AltLock || state.AltNext)
        modifiers |= ModAlt;
    if (state.CtrlLock || state.CtrlNext)
        modifiers |= ModCtrl;
    if (state.ShiftLock || state.ShiftNext)
        modifiers |= ModShift;
    return modifiers;
}

void clearNextModifiers() {
    ModifierState.ShiftNext = false;
    ModifierState.CtrlNext = false;
    ModifierState.AltNext = false;
}

void typeCharacter(unsigned char ch) {
    const int scan = Keyboard().VkKeyScan(ch);
    if (scan == -1) {
        TypeAltCode(ch);
        return;
    }
    std::uint8_t modifiers = stateModifiers();
    if (scan & ScanShift)
        modifiers |= ModShift;
    if (scan & ScanCtrl)
        modifiers |= ModCtrl;
    if (scan & ScanAlt)
        modifiers |= ModAlt;
    PressKey(static_cast<std::uint8_t>(scan & 0xFF), modifiers);
    clearNextModifiers();
}

void typeControlCharacter(unsigned char ch) {
    const KeyMapEntry& entry = Options.KeyMap[ch];
    if (!Options.FunctionKeyEmulation || entry.Key == 0)
        return;
    const std::uint8_t action = entry.Flags & 0xF0;
    const bool modifierKey = entry.Key == VkShift || entry.Key == VkCtrl || entry.Key == VkAlt;
    if (modifierKey && action == KeyActionNext) {
        (entry.Key == VkShift  ? ModifierState.ShiftNext
         : entry.Key == VkCtrl ? ModifierState.CtrlNext
                               : ModifierState.AltNext) = true;
        return;
    }
    if (modifierKey && action == KeyActionToggle) {
        bool& lock = entry.Key == VkShift  ? ModifierState.ShiftLock
                     : entry.Key == VkCtrl ? ModifierState.CtrlLock
                                           : ModifierState.AltLock;
        lock = !lock;
        return;
    }
    const std::uint8_t modifiers = stateModifiers() | (entry.Flags & (ModShift | ModCtrl | ModAlt));
    PressKey(static_cast<std::uint8_t>(entry.Key), modifiers);
    clearNextModifiers();
}

} // namespace

KeyboardModifierState ModifierState;

void PressKey(std::uint8_t key, std::uint8_t modifiers, bool extended) {
    KeyboardBackend& keyboard = Keyboard();
    if (modifiers & ModCtrl)
        keyTransition(keyboard, VkCtrl, 0);
    if (modifiers & ModShift)
        keyTransition(keyboard, VkShift, 0);
    if (modifiers & ModAlt)
        keyTransition(keyboard, VkAlt, 0);
    const std::uint32_t extendedFlag = extended ? KeyEventExtended : 0;
    keyTransition(keyboard, key, extendedFlag);
    keyTransition(keyboard, key, extendedFlag | KeyEventKeyUp);
    if (modifiers & ModAlt)
        keyTransition(keyboard, VkAlt, KeyEventKeyUp);
    if (modifiers & ModShift)
        keyTransition(keyboard, VkShift, KeyEventKeyUp);
    if (modifiers & ModCtrl)
        keyTransition(keyboard, VkCtrl, KeyEventKeyUp);
}

void TypeAltCode(unsigned char code) {
    KeyboardBackend& keyboard = Keyboard();
    char digits[8];
    std::snprintf(digits, sizeof digits, "%4.4d", code);
    keyTransition(keyboard, VkAlt, 0);
    for (int i = 0; i < 4; ++i)
        PressKey(static_cast<std::uint8_t>(VkNumpad0 + (digits[i] - '0')), 0);
    keyTransition(keyboard, VkAlt, KeyEventKeyUp);
}

void TypeString(const std::string& text) {
    const TypingSession session(Keyboard());
    for (const char c : text) {
        const auto ch = static_cast<unsigned char>(c);
        if (ch >= 32)
            typeCharacter(ch);
        else
            typeControlCharacter(ch);
    }
    if (Options.KBTerminator != 0)
        PressKey(Options.KBTerminator, 0);
}

std::string KeyName(std::uint16_t key, std::uint8_t flags) {
    const std::string mode = flags == KeyActionToggle  ? "(toggle mode)"
                             : flags == KeyActionPress ? "(press and release)"
                                                       : "(next character)";
    switch (key) {
    case 0:
        return {};
    case 12:
        return "5 (num)";
    case 16:
        return "Shift " + mode;
    case 17:
        return "Ctrl " + mode;
    case 18:
        return "Alt " + mode;
    case 20:
        return "Caps Lock";
    case 144:
        return "Num Lock";
    case 145:
        return "Scroll Lock";
    default:
        break;
    }
    std::string prefix;
    if (flags & ModShift)
        prefix += "Shift+";
    if (flags & ModCtrl)
        prefix += "Ctrl+";
    if (flags & ModAlt)
        prefix += "Alt+";

    static const struct {
        std::uint16_t key;
        const char* name;
    } fixedNames[] = {{8, "BkSp"},  {9, "Tab"},    {13, "Enter"}, {27, "Esc"},  {32, "Space"},
                      {33, "PgUp"}, {34, "PgDn"},  {35, "End"},   {36, "Home"}, {37, "Left"},
                      {38, "Up"},   {39, "Right"}, {40, "Down"},  {45, "Ins"},  {46, "Del"}};
    for (const auto& fixed : fixedNames)
        if (fixed.key == key)
            return prefix + fixed.name;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return prefix + static_cast<char>(key);
    if (key >= 96 && key <= 105)
        return prefix + static_cast<char>('0' + (key - 96));
    if (key >= 112 && key <= 135)
        return prefix + "F" + std::to_string(key - 111);

    KeyboardBackend& keyboard = Keyboard();
    const unsigned scan = keyboard.MapVirtualKey(key);
    if (scan == 0)
        return {};
    return prefix + keyboard.GetKeyNameText(static_cast<long>(scan & 0xFF) << 16);
}

} // namespace tp
