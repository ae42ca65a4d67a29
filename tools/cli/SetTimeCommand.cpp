#include "CliCommand.h"
#include "ScannerCommandRunner.h"
#include "config/ConfigBlock.h"
#include "settings/Options.h"

#include <cstdio>

namespace tp::cli {
namespace {

int runSetTime(const std::vector<std::string>& args) {
    ScannerCommandSpec spec;
    spec.letter = 'T';
    spec.errorCode = 16;
    spec.errorText = "Communication Error! Please check connection\r\nand click \"Set Time\" again.";
    spec.reconnect = false;
    spec.prepare = [](SettingsModel& model, CommandArray& block, const CliArgs&) {
        // Only the R-4020 has a clock (the window offers Set Time for it alone); the R-4080 refuses the
        // command, so it is not sent at all.
        if (Options.ScannerModel != 'R') {
            UsageError("set-time: the R-4080 has no clock; only an R-4020's clock can be set");
            return false;
        }
        WriteClockSettings(model, block); // the clock itself is written as the command goes out
        return true;
    };
    spec.finish = [](SettingsModel&, TConn&) {
        std::printf("Clock set.\n");
        return ExitOk;
    };
    return RunScannerCommand(args, spec);
}

const CommandRegistration registration({
    "set-time",
    ScannerCommandSynopsis,
    "Sets the R-4020's clock to the local time, with its time stamp, delete button and automatic\n"
    "      download settings (press the download button on the scanner), as Set Time does.",
    runSetTime,
});

} // namespace
} // namespace tp::cli
