// tallyport-cli settings list | get NAME | set NAME VALUE: the stored settings by their value names.
#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "CommandLineText.h"
#include "RemoteRequestCommand.h"
#include "settings/SettingsModel.h"

#include <cstdio>

namespace tp::cli {
namespace {

void PrintSetting(const SettingsModel& model, const SettingRow& row) {
    std::printf("%s=%s\n", row.Name.c_str(), model.DisplayValue(row).c_str());
}

int Run(const std::vector<std::string>& argv) {
    const CliArgs args(argv, {OptionsFileOption});
    if (!args.Ok())
        return UsageError(args.Error());
    const auto& words = args.Positional();
    if (words.empty())
        return UsageError("settings needs list, get NAME or set NAME VALUE");
    const std::string& action = words[0];
    const std::size_t expected = action == "list" ? 1 : action == "get" ? 2 : action == "set" ? 3 : 0;
    if (expected == 0)
        return UsageError("unknown settings action '" + action + "'");
    if (words.size() != expected)
        return UsageError("settings " + action + " takes " + std::to_string(expected - 1) + " argument(s)");

    SettingsModel model;
    if (!LoadCommandSettings(model, args))
        return ExitFailed;
    if (action == "list") {
        for (const auto& row : SettingsTable())
            PrintSetting(model, row);
        return ExitOk;
    }
    const SettingRow* row = FindSetting(words[1]);
    if (!row) {
        PrintMessage("no setting is named '" + words[1] + "' (see 'tallyport-cli settings list')");
        return ExitFailed;
    }
    if (action == "get") {
        std::printf("%s\n", model.DisplayValue(*row).c_str());
        return ExitOk;
    }
    const auto value = CommandLineText(words[2], "VALUE");
    if (!value)
        return ExitUsage;
    if (const auto refused = model.SetFromDisplay(*row, *value)) {
        PrintMessage(*refused);
        return ExitFailed;
    }
    if (!model.StoreOneSetting(*row))
        return ExitFailed;
    TellRunningProgramSettingsChanged();
    return ExitOk;
}

const CommandRegistration registration({"settings", "[--options FILE] list | get NAME | set NAME VALUE",
                                        "list, show or change the stored settings",
                                        "Lists, shows or changes the stored settings by their value names "
                                        "(texts as they are, switches 0/1, the key map as hex bytes). "
                                        "'settings set' tells a running tray program to take the new value "
                                        "over. A VALUE that starts with a dash follows --, as in "
                                        "'settings set ED-G-HDR -- -A'.",
                                        Run});

} // namespace
} // namespace tp::cli
