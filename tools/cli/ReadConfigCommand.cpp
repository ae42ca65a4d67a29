#include "CliCommand.h"
#include "ScannerCommandRunner.h"
#include "config/ConfigBlock.h"
#include "link/TConn.h"

#include <cstdio>

namespace tp::cli {
namespace {

int runReadConfig(const std::vector<std::string>& args) {
    ScannerCommandSpec spec;
    spec.letter = 'S';
    spec.errorCode = 11;
    spec.errorText = "Communication Error! Please check connection\r\nand click \"Read Config\" again.";
    spec.finish = [](SettingsModel& model, TConn& conn) {
        const ScannerReadback& readback = conn.Readback();
        ScannerInfo info;
        ParseScannerInfo(std::string(readback.Info.begin(), readback.Info.end()), info);
        std::printf("Serial number: %s\nUser ID: %s\nFirmware: %s\nConfiguration:", info.SerialNumber.c_str(),
                    info.UserID.c_str(), info.Firmware.c_str());
        for (const std::uint8_t byte : info.Block)
            std::printf(" %02X", byte);
        std::printf("\n");
        std::fflush(stdout);
        return SetConfigData(model, info) ? ExitOk : ExitFailed;
    };
    return RunScannerCommand(args, spec);
}

const CommandRegistration registration({
    "read-config",
    ScannerCommandSynopsis,
    "Reads the scanner's configuration, serial number, user ID and firmware (press the download button\n"
    "      on the scanner), prints them and applies the configuration to the stored settings, as Read\n"
    "      Config does; a block with a wrong CRC is reported and not applied.",
    runReadConfig,
});

} // namespace
} // namespace tp::cli
