#pragma once

#include <optional>
#include <string>

namespace tp {

class SettingsModel;

// The rules of the configuration pages on the headless model: which symbology pages are visible and which
// controls are enabled follow from the values alone, so a click, a loaded store and the command line
// leave the same states whatever order the values arrive in.
//
// Installs a listener that re-applies the rules whenever a control they depend on changes, and applies
// them once now.
void InstallPageRules(SettingsModel& model);

// Sets every visible and enabled state the rules govern from the current values.
void ApplyPageRules(SettingsModel& model);

// The EOF field left by the user (or its check box clicked): anything but a hexadecimal number puts the
// default "1A" back; the format message when refused, for the window to show.
std::optional<std::string> ExitEofField(SettingsModel& model);

} // namespace tp
