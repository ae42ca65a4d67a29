// tallyport-cli config-block: the 16 bytes that "Send Config" would send for the current settings.
#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "app/ConfigSettings.h"
#include "settings/SettingsModel.h"

#include <cstdio>

namespace tp::cli {
namespace {

int Run(const std::vector<std::string>& argv) {
    const CliArgs args(argv, {OptionsFileOption});
    if (!args.Ok())
        return UsageError(args.Error());
    if (!args.Positional().empty())
        return UsageError("config-block takes no arguments");
    SettingsModel model;
    if (!LoadCommandSettings(model, args))
        return ExitFailed;
    ConfigBlock block{};
    app::BuildConfigData(model, block);
    for (std::size_t i = 0; i < block.size(); ++i)
        std::printf(i ? " %02X" : "%02X", block[i]);
    std::printf("\n");
    return ExitOk;
}

const CommandRegistration registration({"config-block", "[--options FILE]",
                                        "print the configuration block of the settings",
                                        "Prints the scanner configuration block built from the stored "
                                        "settings (with --options FILE laid over them), as hexadecimal "
                                        "bytes.",
                                        Run});

} // namespace
} // namespace tp::cli
