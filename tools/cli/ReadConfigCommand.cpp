#include "CliCommand.h"
#include "ScannerCommandRunner.h"
#include "config/ConfigBlock.h"

#include <cstdio>

namespace tp::cli {
namespace {

void printInfo(const ScannerInfo& info) {
    std::printf("Serial number: %s\nUser ID: %s\nFirmware: %s\nConfiguration:", info.SerialNumber.c_str(),
                info.UserID.c_str(), info.Firmware.c_str());
    for (const std::uint8_t byte : info.Block)
        std::printf(" %02X", byte);
    std::printf("\n");
    std::fflush(stdout);
}

int runReadConfig(const std::vector<std::string>& args) {
    ScannerCommandSpec spec;
    // Printed before the settings take it, so a block refused for its CRC is still shown.
    spec.run = [](TConn& conn, SettingsModel& model, const app::ModelCheck& checkModel) {
        return app::ReadConfig(conn, model, checkModel, printInfo);
    };
    return RunScannerCommand(args, spec);
}

const CommandRegistration registration({
    "read-config",
    ScannerCommandSynopsis,
    "read the scanner's configuration into the settings",
    "Reads the scanner's configuration, serial number, user ID and firmware (press the download button on "
    "the scanner), prints them and applies the configuration to the stored settings, as Read Config "
    "does; a block with a wrong CRC is reported and not applied.\n\n" +
        std::string(ScannerCommandOptionsHelp),
    runReadConfig,
});

} // namespace
} // namespace tp::cli
