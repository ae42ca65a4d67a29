#include "CliCommand.h"
#include "ScannerCommandRunner.h"
#include "config/ConfigBlock.h"

#include <cstdio>

namespace tp::cli {
namespace {

int runSendConfig(const std::vector<std::string>& args) {
    ScannerCommandSpec spec;
    spec.letter = 'C';
    spec.errorCode = 9;
    spec.errorText = "Communication Error! Please check connection\r\nand click \"Send Config\" again.";
    spec.prepare = [](SettingsModel& model, CommandArray& block, const CliArgs&) {
        BuildConfigData(model, block);
        return true;
    };
    spec.finish = [](SettingsModel&, TConn&) {
        std::printf("Configuration sent.\n");
        return ExitOk;
    };
    return RunScannerCommand(args, spec);
}

const CommandRegistration registration({
    "send-config",
    ScannerCommandSynopsis,
    "Sends the configuration block built from the settings to the scanner (press the download button on\n"
    "      the scanner), as Send Config does.",
    runSendConfig,
});

} // namespace
} // namespace tp::cli
