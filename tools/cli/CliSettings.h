#pragma once

#include "CliArgs.h"

#include <string>

namespace tp {
class SettingsModel;
}

namespace tp::cli {

// The option that lays an options file over the stored settings for one run.
inline constexpr const char* OptionsFileOption = "--options";

// Loads the settings for a command (with the --options file when given); false, with the reason printed,
// when the file cannot be used.
bool LoadCommandSettings(SettingsModel& model, const CliArgs& args);

// Prints a message of the program on standard error, CR LF line ends made plain.
void PrintMessage(const std::string& text);

} // namespace tp::cli
