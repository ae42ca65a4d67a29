#include "ScannerCommandRunner.h"

#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "ScannerCommandOptions.h"
#include "ScannerSession.h"
#include "settings/SettingsModel.h"

#include <set>

namespace tp::cli {

int RunScannerCommand(const std::vector<std::string>& args, const ScannerCommandSpec& spec) {
    std::set<std::string> withValue = {"--port", "--model", "--first-wait", OptionsFileOption};
    withValue.insert(spec.extraOptions.begin(), spec.extraOptions.end());
    const CliArgs parsed(args, withValue);
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    PortChoice port;
    if (const auto stop = ReadPortOption(parsed, "the command", port))
        return *stop;
    std::uint64_t firstWait = 0;
    if (const auto stop = ReadFirstWaitOption(parsed, firstWait))
        return *stop;

    SettingsModel model;
    if (!LoadScannerSettings(model, parsed))
        return ExitFailed;
    if (const auto stop = ApplyModelOption(parsed, model.Opts()))
        return *stop;
    if (spec.prepare && !spec.prepare(model, parsed))
        return ExitUsage;

    ScannerSession session(model.Opts());
    session.Conn().SetR4020Wakeup([&model] { return model.Checked(ControlId::CheckBox_R4020Wakeup); });
    TConn& conn = session.Conn();
    if (firstWait != 0)
        conn.SetFirstByteWait(firstWait);
    if (!session.Open(port))
        return ExitFailed;
    // The model was checked with the options; nobody can be asked for one here.
    const auto modelChosen = [&model] { return IsChosen(model.Opts().ScannerModel); };
    switch (spec.run(conn, model, modelChosen)) {
    case app::CommandResult::Done:
        return spec.finish ? spec.finish(model, conn) : ExitOk;
    case app::CommandResult::NotStarted:
    case app::CommandResult::Failed:
        break;
    }
    return session.Cancelled().value_or(ExitFailed);
}

} // namespace tp::cli
