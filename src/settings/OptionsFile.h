#pragma once

#include "common/Outcome.h"

#include <string>

namespace tp {

class SettingsModel;

// Stores the settings (so the file holds what the window shows) and writes every value of the settings
// key to `path` in the options file form; fails when nothing or not all was written.
Outcome ExportOptions(SettingsModel& model, const std::string& path);

// The save command for a chosen file name: ".reg" is added to a name without any dot, then the export.
Outcome SaveOptions(SettingsModel& model, const std::string& chosenPath);

// Checks the file and merges its values into the settings key, all of them or none. Fails when the file
// cannot be read, has the wrong header or any line is refused, or the settings cannot be stored.
Outcome ImportOptions(SettingsModel& model, const std::string& path);

// The load command: the import, then the settings are read again whatever became of the import.
Outcome LoadOptions(SettingsModel& model, const std::string& path);

} // namespace tp
