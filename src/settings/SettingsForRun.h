#pragma once

#include <optional>
#include <string>

namespace tp {

class SettingsModel;

// Loads the settings a command works with: the stored ones, and when `optionsFile` is given, that
// file's values laid over them for this run only. The model then works on the values in memory, so
// nothing of the file reaches the store. Its record is refreshed from the loaded controls. Answers the
// message when the file cannot be used (the model then holds the stored settings), or when the store
// exists but cannot be read (the model then holds nothing read).
std::optional<std::string> LoadSettingsForRun(SettingsModel& model, const std::string& optionsFile = {});

} // namespace tp
