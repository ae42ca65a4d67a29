#pragma once

#include "app/ScannerCommands.h"

#include <functional>
#include <string>
#include <vector>

namespace tp {
class SettingsModel;
class TConn;
} // namespace tp

namespace tp::cli {

class CliArgs;

// One of the Setup page's scanner commands run from the command line, as its button runs it.
struct ScannerCommandSpec {
    std::vector<std::string> extraOptions; // options with a value the command adds
    // Lays the extra options over the settings; false stops with a usage error.
    std::function<bool(SettingsModel&, const CliArgs&)> prepare;
    // The button's action (it shows its own messages).
    std::function<app::CommandResult(TConn&, SettingsModel&, const app::ModelCheck&)> run;
    // After success: reports; returns the exit code.
    std::function<int(SettingsModel&, TConn&)> finish;
};

// The common options of a scanner command.
inline constexpr const char* ScannerCommandSynopsis =
    "--port PORT [--model R-4020|R-4080] [--first-wait MS] [--options FILE]";
// Their description for "COMMAND --help".
inline constexpr const char* ScannerCommandOptionsHelp =
    "-p, --port PORT  COM1..COM9, or a serial device such as /dev/ttyUSB0 for this run\n"
    "--model MODEL  R-4020 or R-4080 instead of the stored model\n"
    "--first-wait MS  wait at most MS milliseconds for the scanner (default 1000000)\n"
    "--options FILE  lay an options file over the stored settings for this run";

int RunScannerCommand(const std::vector<std::string>& args, const ScannerCommandSpec& spec);

} // namespace tp::cli
