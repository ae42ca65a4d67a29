#pragma once

#include "link/CommandData.h"

#include <functional>
#include <string>
#include <vector>

namespace tp {
class SettingsModel;
class TConn;
} // namespace tp

namespace tp::cli {

// One of the Setup page's scanner commands run from the command line, as its button runs it.
struct ScannerCommandSpec {
    char letter = 0;
    int errorCode = 0;                     // the window's numbered message on failure
    std::string errorText;                 // its text
    bool reconnect = true;                 // Set Time uses the open port as it is
    std::vector<std::string> extraOptions; // options with a value the command adds
    // Fills the command's data from the settings and the extra options; false stops with usage error.
    std::function<bool(SettingsModel&, CommandArray&, const class CliArgs&)> prepare;
    // After success: reports, applies; returns the exit code.
    std::function<int(SettingsModel&, TConn&)> finish;
};

// The common options of a scanner command.
inline constexpr const char* ScannerCommandSynopsis =
    "--port COMn [--model R-4020|R-4080] [--first-wait MS] [--options FILE]";

int RunScannerCommand(const std::vector<std::string>& args, const ScannerCommandSpec& spec);

} // namespace tp::cli
