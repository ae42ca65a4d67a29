#include "CliCommand.h"
#include "ScannerCommandRunner.h"

#include <cstdio>

namespace tp::cli {
namespace {

int runSendConfig(const std::vector<std::string>& args) {
    ScannerCommandSpec spec;
    spec.run = app::SendConfig;
    spec.finish = [](SettingsModel&, TConn&) {
        std::printf("Configuration sent.\n");
        return ExitOk;
    };
    return RunScannerCommand(args, spec);
}

const CommandRegistration registration({
    "send-config",
    ScannerCommandSynopsis,
    "send the configuration built from the settings",
    "Sends the configuration block built from the settings to the scanner (press the download button on "
    "the scanner), as Send Config does.\n\n" +
        std::string(ScannerCommandOptionsHelp),
    runSendConfig,
});

} // namespace
} // namespace tp::cli
