#pragma once

class QWidget;

namespace tp {
class SettingsModel;
}

namespace tp::shell {

// The Keyboard page's key map editor: the grid of the 32 control characters with the keys that replace
// them, the capture field, "Remove" and "Tabulator", and the "Function Key Emulation" and "Message
// Terminator" groups. Edits change the model's key map at once, so keyboard mode types with them.
QWidget* CreateKeyMapPanel(SettingsModel& model, QWidget* parent);

} // namespace tp::shell
