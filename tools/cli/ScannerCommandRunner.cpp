#include "ScannerCommandRunner.h"

#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "ScannerCommandOptions.h"
#include "ScannerSession.h"
#include "platform/UiService.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"

#include <set>

namespace tp::cli {

int RunScannerCommand(const std::vector<std::string>& args, const ScannerCommandSpec& spec) {
    std::set<std::string> withValue = {"--port", "--model", "--first-wait", OptionsFileOption};
    withValue.insert(spec.extraOptions.begin(), spec.extraOptions.end());
    const CliArgs parsed(args, withValue);
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    int port = 0;
    if (const auto stop = ReadPortOption(parsed, "the command", port))
        return *stop;
    std::uint64_t firstWait = 0;
    if (const auto stop = ReadFirstWaitOption(parsed, firstWait))
        return *stop;

    SettingsModel model;
    if (!LoadScannerSettings(model, parsed))
        return ExitFailed;
    if (const auto stop = ApplyModelOption(parsed))
        return *stop;

    ScannerSession session;
    TConn& conn = session.Conn();
    if (firstWait != 0)
        conn.SetFirstByteWait(firstWait);
    if (spec.prepare && !spec.prepare(model, conn.ConfigBlock(), parsed))
        return ExitUsage;
    if (!session.Open(port))
        return ExitFailed;
    if (spec.reconnect && !conn.Reconnect())
        return ExitFailed;
    if (!conn.ScannerCmd(spec.letter)) {
        DebugWrite("ErrorMsg(" + std::to_string(spec.errorCode) + ");");
        Ui().ShowMessage("", spec.errorText, MessageIcon::Error, MessageButtons::Ok);
        return ExitFailed;
    }
    return spec.finish ? spec.finish(model, conn) : ExitOk;
}

} // namespace tp::cli
