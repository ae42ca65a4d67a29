#include "CliArgs.h"
#include "CliCommand.h"
#include "CommandLineText.h"
#include "ScannerCommandRunner.h"
#include "settings/SettingsModel.h"

#include <cstdio>

namespace tp::cli {
namespace {

int runSendUserId(const std::vector<std::string>& args) {
    ScannerCommandSpec spec;
    spec.extraOptions = {"--user-id"};
    spec.prepare = [](SettingsModel& model, const CliArgs& parsed) {
        if (const auto userId = parsed.Value("--user-id")) {
            const auto text = CommandLineText(*userId, "--user-id");
            if (!text)
                return false;
            model.SetText(ControlId::Edit_SetupUserID, *text);
        }
        return true;
    };
    spec.run = app::SendUserID;
    spec.finish = [](SettingsModel&, TConn&) {
        std::printf("User ID sent.\n");
        return ExitOk;
    };
    return RunScannerCommand(args, spec);
}

const CommandRegistration registration({
    "send-user-id",
    std::string(ScannerCommandSynopsis) + " [--user-id TEXT]",
    "send the user ID to the scanner",
    "Sends the user ID (the stored one, or TEXT; 8 characters, padded with blanks) to the scanner (press "
    "the download button on the scanner), as Send User ID does.\n\n" +
        std::string(ScannerCommandOptionsHelp) +
        "\n--user-id TEXT    send TEXT instead of the stored user ID",
    runSendUserId,
});

} // namespace
} // namespace tp::cli
