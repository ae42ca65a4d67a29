// tallyport-cli remote-request N: hands a request number to the running tray program (1000: take over the
// stored settings).
#include "RemoteRequestCommand.h"

#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "app/RemoteRequestClient.h"
#include "app/RemoteRequestProtocol.h"

namespace tp::cli {

void TellRunningProgramSettingsChanged() {
    const app::RemoteRequestResult result = app::SendRemoteRequest(app::ReloadSettingsRequest);
    if (result.Running && !result.Acted)
        PrintMessage("the settings are saved, but " + result.Message);
}

namespace {

int Run(const std::vector<std::string>& argv) {
    const CliArgs args(argv, {});
    if (!args.Ok())
        return UsageError(args.Error());
    if (args.Positional().size() != 1)
        return UsageError("remote-request takes one request number");
    const auto number = app::ParseRequestNumber(args.Positional()[0]);
    if (!number)
        return UsageError("'" + args.Positional()[0] + "' is not a request number (0 to 2147483647)");
    const app::RemoteRequestResult result = app::SendRemoteRequest(*number);
    if (!result.Message.empty())
        PrintMessage(result.Message);
    return result.Taken ? ExitOk : ExitFailed;
}

const CommandRegistration registration({"remote-request", "N",
                                        "hand a request number to the running tray program",
                                        "Hands request number N to the running tray program of this user "
                                        "(1000: take over the stored settings); fails when none runs.",
                                        Run});

} // namespace
} // namespace tp::cli
