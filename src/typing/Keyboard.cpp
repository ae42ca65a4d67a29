#include "typing/Keyboard.h"

#include "typing/KeyboardBackend.h"
#include "typing/VirtualKeys.h"

namespace tp {
namespace {

constexpr std::uint8_t VkShift = 16;
constexpr std::uint8_t VkCtrl = 17;
constexpr std::uint8_t VkAlt = 18;

} // namespace

std::uint8_t TypingSession::stateModifiers() const {
    std::uint8_t modifiers = 0;
    if (m_modifiers.AltLock || m_modifiers.AltNext)
        modifiers |= ModAlt;
    if (m_modifiers.CtrlLock || m_modifiers.CtrlNext)
        modifiers |= ModCtrl;
    if (m_modifiers.ShiftLock || m_modifiers.ShiftNext)
        modifiers |= ModShift;
    return modifiers;
}

void TypingSession::clearNextModifiers() {
    m_modifiers.ShiftNext = false;
    m_modifiers.CtrlNext = false;
    m_modifiers.AltNext = false;
}

void TypingSession::typeCharacter(unsigned char ch) {
    KeyboardBackend& keyboard = Keyboard();
    // A character the layout lacks is typed by its code, which takes no modifiers and leaves the ones
    // waiting for the next character waiting.
    if (!keyboard.LayoutHasCharacter(ch)) {
        keyboard.TypeCharacter(ch, 0);
        return;
    }
    keyboard.TypeCharacter(ch, stateModifiers());
    clearNextModifiers();
}

void TypingSession::typeControlCharacter(unsigned char ch) {
    const KeyMapEntry& entry = m_options.KeyMap[ch];
    if (!m_options.FunctionKeyEmulation || entry.Key == 0)
        return;
    const std::uint8_t action = entry.Flags & 0xF0;
    const bool modifierKey = entry.Key == VkShift || entry.Key == VkCtrl || entry.Key == VkAlt;
    if (modifierKey && action == KeyActionNext) {
        (entry.Key == VkShift  ? m_modifiers.ShiftNext
         : entry.Key == VkCtrl ? m_modifiers.CtrlNext
                               : m_modifiers.AltNext) = true;
        return;
    }
    if (modifierKey && action == KeyActionToggle) {
        bool& lock = entry.Key == VkShift  ? m_modifiers.ShiftLock
                     : entry.Key == VkCtrl ? m_modifiers.CtrlLock
                                           : m_modifiers.AltLock;
        lock = !lock;
        return;
    }
    PressKey(entry.Key, stateModifiers() | (entry.Flags & (ModShift | ModCtrl | ModAlt)));
    clearNextModifiers();
}

void TypingSession::TypeString(const std::string& text) {
    std::string characters;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 32)
            characters.push_back(c);
    const TypedLine line(Keyboard(), characters);
    for (const char c : text) {
        const auto ch = static_cast<unsigned char>(c);
        if (ch >= 32)
            typeCharacter(ch);
        else
            typeControlCharacter(ch);
    }
    if (m_options.KBTerminator != 0)
        PressKey(m_options.KBTerminator, 0);
}

void PressKey(std::uint16_t key, std::uint8_t modifiers) {
    if (const auto named = KeyOfVirtualKey(key))
        Keyboard().PressKey(*named, modifiers);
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

    const auto named = KeyOfVirtualKey(key);
    const std::string label = named ? Keyboard().KeyLabel(*named) : std::string();
    return label.empty() ? std::string() : prefix + label;
}

} // namespace tp
