#pragma once

#include "settings/Options.h"

#include <cstdint>
#include <string>

namespace tp {

// The name of a control character 0..31 ("NUL".."US").
std::string ControlCharName(int code);

// The key map editor of the Keyboard page without its widgets: which row is highlighted and what the
// capture field, "Remove" and "Tabulator" do to its entry. It edits the live key map, so keyboard mode
// types with an edit at once.
class KeyMapEditor {
public:
    static constexpr int Rows = 32;
    // What an entry holding Shift, Ctrl or Alt does, as the shift-key dialog offers it.
    enum class ShiftAction { PressRelease, Next, Toggle };

    explicit KeyMapEditor(KeyMapTable& map) : m_map(map) {}

    int SelectedRow() const { return m_selected; }
    void SelectRow(int row); // clamped to 0..31
    // The grid's columns for a row: name, hexadecimal and decimal code, and the key it is replaced by.
    static std::string HexColumn(int row);
    static std::string DecColumn(int row) { return std::to_string(row); }
    std::string KeyColumn(int row) const;
    std::string SelectedKeyText() const { return KeyColumn(m_selected); }

    // A key pressed in the capture field with the Shift, Ctrl and Alt flags held.
    void AssignKey(std::uint16_t key, std::uint8_t modifiers);
    // A key released in the capture field: true when the shift-key dialog is to ask what the entry does
    // (the entry holds Shift, Ctrl or Alt and the released key is one of them).
    bool NeedsShiftAction(std::uint16_t releasedKey) const;
    // The dialog's answer replaces the entry's flags, dropping the modifiers of the key press.
    void ApplyShiftAction(ShiftAction action);
    void Remove();
    void AssignTabulator(std::uint8_t modifiers);

private:
    KeyMapEntry& Selected() { return m_map[static_cast<std::size_t>(m_selected)]; }

    KeyMapTable& m_map;
    int m_selected = 0;
};

} // namespace tp
