#include "CliCommand.h"
#include "ScannerCommandRunner.h"
#include "settings/SettingsModel.h"

#include <cstdio>

namespace tp::cli {
namespace {

int runSetTime(const std::vector<std::string>& args) {
    ScannerCommandSpec spec;
    // Only the R-4020 has a clock (the window offers Set Time for it alone); the R-4080 refuses the
    // command, so it is not sent at all.
    spec.prepare = [](SettingsModel& model, const CliArgs&) {
        if (model.Opts().ScannerModel == ScannerModel::R4020)
            return true;
        UsageError("set-time: the R-4080 has no clock; only an R-4020's clock can be set");
        return false;
    };
    // The clock itself is written as the command goes out.
    spec.run = [](TConn& conn, SettingsModel& model, const app::ModelCheck&) {
        return app::SetTimeConfig(conn, model);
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
    "set the R-4020's clock to the local time",
    "Sets the R-4020's clock to the local time, with its time stamp, delete button and automatic download "
    "settings (press the download button on the scanner), as Set Time does.\n\n" +
        std::string(ScannerCommandOptionsHelp),
    runSetTime,
});

} // namespace
} // namespace tp::cli
