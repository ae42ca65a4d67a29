// tallyport-cli export-options FILE / import-options FILE: the options file of the settings.
#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "RemoteRequestCommand.h"
#include "settings/OptionsFile.h"
#include "settings/SettingsModel.h"

namespace tp::cli {
namespace {

// Says why, when it failed; whether it succeeded.
bool Reported(const Outcome& outcome) {
    if (!outcome.Ok())
        PrintMessage(outcome.Failure);
    return outcome.Ok();
}

int RunExport(const std::vector<std::string>& argv) {
    const CliArgs args(argv, {OptionsFileOption});
    if (!args.Ok())
        return UsageError(args.Error());
    if (args.Positional().size() != 1)
        return UsageError("export-options takes one file name");
    SettingsModel model;
    if (!LoadCommandSettings(model, args))
        return ExitFailed;
    return Reported(SaveOptions(model, args.Positional()[0])) ? ExitOk : ExitFailed;
}

int RunImport(const std::vector<std::string>& argv) {
    const CliArgs args(argv, {});
    if (!args.Ok())
        return UsageError(args.Error());
    if (args.Positional().size() != 1)
        return UsageError("import-options takes one file name");
    SettingsModel model;
    model.ReadWindowsRegistry();
    if (!Reported(LoadOptions(model, args.Positional()[0])))
        return ExitFailed;
    TellRunningProgramSettingsChanged();
    return ExitOk;
}

const CommandRegistration exportRegistration({"export-options", "[--options FILE] FILE",
                                              "write the settings to an options file",
                                              "Stores the settings and writes them to FILE as an options "
                                              "file (\".reg\" is added to a name without a dot).",
                                              RunExport});
const CommandRegistration importRegistration({"import-options", "FILE",
                                              "load an options file into the stored settings",
                                              "Loads an options file into the stored settings: all of its "
                                              "values, or none when any line is refused.",
                                              RunImport});

} // namespace
} // namespace tp::cli
