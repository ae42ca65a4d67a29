#pragma once

#include "settings/ControlId.h"
#include "settings/ControlState.h"
#include "settings/Options.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tp {

// How a setting is stored.
enum class SettingKind {
    Bool,  // dword 0/1
    Int,   // dword
    Text,  // byte block holding the text
    Byte,  // byte block of one byte
    Table, // byte block of 128 bytes
};

// Where the setting lives in the window (or which variable stands for it), and so how it is read back.
enum class SettingBinding {
    Checked,    // a check box or radio button
    Text,       // an edit field, cut to `Cut` characters when read back (0: whole text)
    Length,     // a length field: decimal text whose accepted value lives in `Length` of the record
    ItemIndex,  // a field combo box; an index outside its items selects item 0
    WindowLeft, // the window position, restored only when both values exist
    WindowTop,
    PortText,   // the selected port when written; read into the saved port of the previous run
    Mode,       // the keyboard-wedge flag of the record
    ActivePage, // the main page index: written as 0 beyond the configuration page
    ModelByte,  // the scanner model of the record
    KeyMap,     // the key map of the record
};

// The groups whose record fields are refreshed together once the group is written.
enum class SettingGroup {
    Window,
    Setup,
    Page,
    General,
    Download,
    Keyboard,
    Fields,
    UPCA,
    UPCE,
    EAN13,
    EAN8,
    ISBN,
    ISSN,
    Code128,
    Code39,
    ITF,
    Code93,
    Codabar,
    R4020,
    KeyMapTable,
};

struct SettingRow {
    std::string Name; // the value name in the store
    SettingKind Kind = SettingKind::Bool;
    SettingBinding Binding = SettingBinding::Checked;
    std::optional<ControlId> Control; // none for a value that stands for a variable, not a control
    SettingGroup Group = SettingGroup::Window;
    int DefaultInt = 0; // check state, item index or number
    std::string DefaultText;
    int Cut = 0;                                   // Text: characters kept on reading, 0 = all
    int LengthMin = 0, LengthMax = 0;              // Length: the accepted range
    std::uint8_t OptionsRecord::*Length = nullptr; // Length: the accepted value
    std::string RadioGroup;                        // Checked: the buttons that exclude each other
    int ReadStage = 0;                             // rows are read in ascending stage, table order within
    std::function<void(OptionsRecord&, const ControlState&)> ToOptions; // refresh of its record field
};

// Every setting, in the order they are written.
const std::vector<SettingRow>& SettingsTable();

// The row of a value name; nullptr when the name is no setting.
const SettingRow* FindSetting(const std::string& name);

// Sets the record fields of `group` that no single control owns to their state before the group is read
// from its controls (a radio group whose buttons are all unchecked leaves these values).
void ResetGroupOptions(SettingGroup group, OptionsRecord& options);

// The stages of the read pass, in the order they run.
namespace ReadStage {
inline constexpr int Window = 0;
inline constexpr int General = 1;
inline constexpr int Model = 2;
inline constexpr int Fields = 3;
inline constexpr int Symbologies = 4;
inline constexpr int KeyMap = 5;
inline constexpr int PortAndMode = 6;
inline constexpr int SetupTexts = 7;
inline constexpr int SetupMode = 8;
inline constexpr int SetupCodes = 9;
inline constexpr int Page = 10;
} // namespace ReadStage

} // namespace tp
