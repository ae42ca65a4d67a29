#pragma once

class QWidget;

namespace tp {
class SettingsModel;
}

namespace tp::shell {

// Checks the EOF field and the nine length fields below `root` when the user leaves one. The text is in
// the model the moment the field is left, so a page switch never loses an edit; the check and its box
// follow once the focus has settled.
void InstallFieldExitChecks(SettingsModel& model, QWidget* root);

} // namespace tp::shell
