#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "InterruptNotifier.h"
#include "MessageTextUi.h"
#include "ScannerCommandOptions.h"
#include "ScannerSession.h"
#include "WedgeHost.h"
#include "WedgeRun.h"
#include "barcode/FormatSettings.h"
#include "link/ConnMessages.h"
#include "link/ConsoleConnView.h"
#include "link/TConn.h"
#include "platform/keyboard/KeyboardBackendFactory.h"
#include "settings/DebugLog.h"
#include "settings/Options.h"
#include "settings/SettingsModel.h"

#include <csignal>
#include <cstdio>
#include <optional>

namespace tp::cli {
namespace {

// Opens the port as choosing it and then pressing Keyboard Mode do; false (message shown) when it fails.
bool enterKeyboardMode(TConn& conn, int port) {
    DebugWrite("Button_KBWedgeClick();");
    conn.Disconnect();
    if (conn.Connect(port))
        conn.Reconnect();
    if (!conn.IsActive()) {
        DebugWrite("ErrorMsg(7);");
        Ui().ShowMessage("Error", *ConnMessageText(7, port, conn.OpenFailure()), MessageIcon::Error,
                         MessageButtons::Ok);
        return false;
    }
    Options.KeyboardWedgeMode = 1;
    return true;
}

int runWedge(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"--port", "--model", "--backend", OptionsFileOption}, {});
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    int port = 0;
    if (const auto stop = ReadPortOption(parsed, "wedge", port))
        return *stop;
    const std::string backendName = parsed.Value("--backend").value_or("x11");
    if (backendName != "x11" && backendName != "print")
        return UsageError("unknown back end '" + backendName + "' (x11 or print)");
    std::optional<char> model;
    if (const auto stop = ReadModelOption(parsed, model))
        return *stop;

    SettingsModel settings;
    if (!LoadScannerSettings(settings, parsed))
        return ExitFailed;
    if (model) {
        Options.ScannerModel = static_cast<std::uint8_t>(*model);
        settings.ApplyScannerModel(); // "Time/Date" exists as a field only for the R-4020
    }
    if (const auto stop = RequireScannerModel())
        return *stop;

    std::string error;
    auto keyboard = OpenKeyboardBackend(backendName, error);
    if (!keyboard) {
        PrintMessage(error);
        return ExitFailed;
    }
    SetKeyboard(keyboard.get());

    int status = ExitFailed;
    {
        MessageTextUi ui;
        SetUi(&ui);
        ConsoleConnView view;
        WedgeHost host("COM" + std::to_string(port), OutputFormatFromSettings(settings));
        TConn conn;
        conn.SetView(&view);
        conn.SetHost(&host);
        if (enterKeyboardMode(conn, port)) {
            WedgeRun run(conn, port);
            const InterruptNotifier interrupt([&run] { run.Interrupt(); }, {SIGINT, SIGTERM});
            std::fprintf(stderr, "Keyboard mode on COM%d: every scan is %s. Ctrl+C ends.\n", port,
                         backendName == "print" ? "written as key events"
                                                : "typed into the focused application");
            std::fflush(stderr);
            status = run.Exec();
        }
        if (!host.Code128Pending().empty())
            PrintMessage("Code 128 text held back by FNC2 for a following label was not typed: " +
                         host.Code128Pending());
        Options.KeyboardWedgeMode = 0;
        conn.Disconnect();
        SetUi(nullptr);
    }
    SetKeyboard(nullptr);
    keyboard.reset(); // X11: waits until the server has every key and gives back the keys it borrowed
    return status;
}

const CommandRegistration registration{CliCommand{
    "wedge", "--port COMn [--model R-4020|R-4080] [--backend x11|print] [--options FILE]",
    "Keyboard mode without a window: opens the port as the Keyboard Mode button does and types every "
    "scan, formatted by the stored settings (--options lays an options file over them for this run) with "
    "the setup page's user ID and serial number, into the focused X application, followed by the "
    "terminator key. --model overrides the stored scanner model. --backend print writes the key events as "
    "lines 'down VK' / 'up VK' instead. Ends on Ctrl+C or SIGTERM (status 0) or when the line hangs up "
    "(status 1).",
    runWedge}};

} // namespace
} // namespace tp::cli
