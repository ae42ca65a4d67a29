#include "CliCommand.h"
#include "ScannerCommandRunner.h"

#include <cstdio>

namespace tp::cli {
namespace {

int runSetTime(const std::vector<std::string>& args) {
    ScannerCommandSpec spec;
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
    "Sets the R-4020's clock to the local time, with its time stamp, delete button and automatic\n"
    "      download settings (press the download button on the scanner), as Set Time does.",
    runSetTime,
});

} // namespace
} // namespace tp::cli
