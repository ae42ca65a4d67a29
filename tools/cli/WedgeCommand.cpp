#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "MessageTextUi.h"
#include "ScannerCommandOptions.h"
#include "ScannerSession.h"
#include "WaylandWarning.h"
#include "WedgeRun.h"
#include "app/FormatSettings.h"
#include "app/KeyboardMode.h"
#include "app/SignalNotifier.h"
#include "link/ConnMessages.h"
#include "link/ConsoleConnView.h"
#include "link/TConn.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"
#include "typing/KeyboardBackendFactory.h"

#include <csignal>
#include <cstdio>
#include <optional>

namespace tp::cli {
namespace {

int runWedge(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"--port", "--model", "--backend", OptionsFileOption}, {});
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    PortChoice port;
    if (const auto stop = ReadPortOption(parsed, "wedge", port))
        return *stop;
    const std::string backendName = parsed.Value("--backend").value_or("auto");
    if (!IsKeyboardBackendName(backendName))
        return UsageError("unknown back end '" + backendName + "' (" + KeyboardBackendNames() + ")");
    std::optional<ScannerModel> model;
    if (const auto stop = ReadModelOption(parsed, model))
        return *stop;

    SettingsModel settings;
    if (!LoadScannerSettings(settings, parsed))
        return ExitFailed;
    if (model) {
        settings.Opts().ScannerModel = *model;
        settings.ApplyScannerModel(); // "Time/Date" exists as a field only for the R-4020
    }
    if (const auto stop = RequireScannerModel(settings.Opts()))
        return *stop;

    std::string error;
    auto keyboard = OpenKeyboardBackend(backendName, error);
    if (!keyboard) {
        PrintMessage(error);
        return ExitFailed;
    }
    WarnOfWaylandSession(*keyboard);
    SetKeyboard(keyboard.get());

    int status = ExitFailed;
    {
        MessageTextUi ui;
        SetUi(&ui);
        ConsoleConnView view;
        app::KeyboardModeHost host(settings, {[port] { return port.Name(); }, {}, {}});
        TConn conn(settings.Opts());
        conn.SetView(&view);
        conn.SetHost(&host);
        conn.SetR4020Wakeup([&settings] { return settings.Checked(ControlId::CheckBox_R4020Wakeup); });
        const auto modelChosen = [&settings] { return IsChosen(settings.Opts().ScannerModel); };
        // Choosing the port opens it; the button then reopens it for keyboard mode.
        if (OpenPort(conn, port) && app::EnterKeyboardMode(conn, modelChosen)) {
            conn.SetKeyboardMode(true);
            WedgeRun run(conn, port.Name());
            const app::SignalNotifier interrupt([&run] { run.Interrupt(); }, {SIGINT, SIGTERM});
            std::fprintf(
                stderr, "Keyboard mode on %s: every scan is %s (%s). Ctrl+C ends.\n", port.Name().c_str(),
                backendName == "print" ? "written as key events" : "typed into the focused application",
                keyboard->Name().c_str());
            std::fflush(stderr);
            status = run.Exec();
        }
        if (!host.Code128Pending().empty())
            PrintMessage("Code 128 text held back by FNC2 for a following label was not typed: " +
                         host.Code128Pending());
        conn.SetKeyboardMode(false);
        conn.Disconnect();
        SetUi(nullptr);
    }
    SetKeyboard(nullptr);
    keyboard.reset(); // X11: waits until the server has every key and gives back the keys it borrowed
    return status;
}

const CommandRegistration registration{CliCommand{
    "wedge", "--port PORT [--model R-4020|R-4080] [--backend auto|x11|wayland|portal|print] [--options FILE]",
    "keyboard mode without a window",
    "Opens the port as the Keyboard Mode button does and types every scan, formatted by the stored "
    "settings with the Setup page's user ID and serial number, into the focused application, followed "
    "by the terminator key. Ends on Ctrl+C or SIGTERM (status 0) or when the line hangs up (status 1).\n\n"
    "-p, --port PORT   COM1..COM9, or a serial device such as /dev/ttyUSB0 for this run\n"
    "--model MODEL     R-4020 or R-4080 instead of the stored model\n"
    "--options FILE    lay an options file over the stored settings for this run\n"
    "--backend NAME    wayland, portal, x11, auto (the default: the first of these three the session "
    "offers) or "
    "print (write the key events as lines 'down VK' / 'up VK' instead)",
    runWedge}};

} // namespace
} // namespace tp::cli
