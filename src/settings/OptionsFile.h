#pragma once

#include <string>

namespace tp {

class SettingsModel;

// Stores the settings (so the file holds what the window shows) and writes every value of the settings
// key to `path` in the options file form. False when nothing or not all was written; problems are shown.
bool ExportOptions(SettingsModel& model, const std::string& path);

// The save command for a chosen file name: ".reg" is added to a name without any dot, then the export.
bool SaveOptions(SettingsModel& model, const std::string& chosenPath);

// Checks the file and merges its values into the settings key, all of them or none. False, with the
// problem shown, when the file cannot be read, has the wrong header or any line is refused.
bool ImportOptions(SettingsModel& model, const std::string& path);

// The load command: the import, then the settings are read again whatever became of the import.
bool LoadOptions(SettingsModel& model, const std::string& path);

} // namespace tp
