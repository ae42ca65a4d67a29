#include "ScannerCommandRunner.h"

#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "ScannerSession.h"
#include "platform/UiService.h"
#include "settings/DebugLog.h"
#include "settings/Options.h"
#include "settings/SettingsModel.h"

#include <charconv>
#include <set>

namespace tp::cli {

int RunScannerCommand(const std::vector<std::string>& args, const ScannerCommandSpec& spec) {
    std::set<std::string> withValue = {"--port", "--model", "--first-wait", OptionsFileOption};
    withValue.insert(spec.extraOptions.begin(), spec.extraOptions.end());
    const CliArgs parsed(args, withValue);
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    if (!parsed.Positional().empty())
        return UsageError("unexpected argument '" + parsed.Positional().front() + "'");
    const auto portName = parsed.Value("--port");
    if (!portName)
        return UsageError("the command needs --port COMn");
    const auto port = ParsePortName(*portName);
    if (!port)
        return UsageError("--port takes COM1..COM9, not '" + *portName + "'");
    std::uint64_t firstWait = 0;
    if (const auto text = parsed.Value("--first-wait")) {
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), firstWait);
        if (error != std::errc() || end != text->data() + text->size() || firstWait == 0)
            return UsageError("--first-wait takes milliseconds, not '" + *text + "'");
    }

    SettingsModel model;
    if (!LoadScannerSettings(model, parsed))
        return ExitFailed;
    if (const auto modelName = parsed.Value("--model")) {
        const auto letter = ParseModelName(*modelName);
        if (!letter)
            return UsageError("--model takes R-4020 or R-4080, not '" + *modelName + "'");
        Options.ScannerModel = static_cast<std::uint8_t>(*letter);
    }
    if (Options.ScannerModel != 'R' && Options.ScannerModel != 'Q')
        return UsageError("no scanner model chosen: give --model R-4020 or --model R-4080");

    ScannerSession session;
    TConn& conn = session.Conn();
    if (firstWait != 0)
        conn.SetFirstByteWait(firstWait);
    if (spec.prepare && !spec.prepare(model, conn.ConfigBlock(), parsed))
        return ExitUsage;
    if (!session.Open(*port))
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
