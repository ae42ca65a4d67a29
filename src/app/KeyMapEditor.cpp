#include "app/KeyMapEditor.h"

#include "common/Hex.h"
#include "typing/Keyboard.h"

#include <algorithm>

namespace tp {
namespace {

constexpr const char* ControlCharNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                              "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                              "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                              "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

constexpr std::uint16_t TabKey = 9;

bool IsShiftKey(std::uint16_t key) {
    return key >= 16 && key <= 18;
}

} // namespace

std::string ControlCharName(int code) {
    return code >= 0 && code < 32 ? ControlCharNames[code] : std::string();
}

void KeyMapEditor::SelectRow(int row) {
    m_selected = std::clamp(row, 0, Rows - 1);
}

std::string KeyMapEditor::HexColumn(int row) {
    return HexPair(static_cast<std::uint8_t>(row));
}

std::string KeyMapEditor::KeyColumn(int row) const {
    const KeyMapEntry& entry = m_map.at(static_cast<std::size_t>(row));
    return KeyName(entry.Key, entry.Flags);
}

void KeyMapEditor::AssignKey(std::uint16_t key, std::uint8_t modifiers) {
    Selected().Key = key;
    Selected().Flags = modifiers & (ModShift | ModCtrl | ModAlt);
}

bool KeyMapEditor::NeedsShiftAction(std::uint16_t releasedKey) const {
    return IsShiftKey(m_map[static_cast<std::size_t>(m_selected)].Key) && IsShiftKey(releasedKey);
}

void KeyMapEditor::ApplyShiftAction(ShiftAction action) {
    Selected().Flags = action == ShiftAction::PressRelease ? KeyActionPress
                       : action == ShiftAction::Toggle     ? KeyActionToggle
                                                           : KeyActionNext;
}

void KeyMapEditor::Remove() {
    Selected().Key = 0;
    Selected().Flags = 0;
}

void KeyMapEditor::AssignTabulator(std::uint8_t modifiers) {
    AssignKey(TabKey, modifiers);
}

} // namespace tp
