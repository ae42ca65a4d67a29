#pragma once

#include "CliArgs.h"
#include "MessageTextUi.h"
#include "PortChoice.h"
#include "app/ConnMessageHost.h"
#include "app/SignalNotifier.h"
#include "link/ConsoleConnView.h"
#include "link/TConn.h"
#include "settings/Options.h"

#include <optional>
#include <string>

namespace tp {
class SettingsModel;
}

namespace tp::cli {

// Loads the stored settings (with an --options file laid over them) into `model`; false, with the
// reason printed, when that fails.
bool LoadScannerSettings(SettingsModel& model, const CliArgs& args);

// The frame of every command that talks to the scanner: the connection with its console view,
// messages as plain text on standard error, and Ctrl+C or SIGTERM acting as the dialog's Cancel button.
class ScannerSession {
public:
    // The connection reads the scanner model from `options`, which outlives the session.
    explicit ScannerSession(const OptionsRecord& options);
    ~ScannerSession();

    TConn& Conn() { return m_conn; }
    // Only errors are printed: no instructions, no progress.
    void SetQuiet(bool quiet) { m_view.SetQuiet(quiet); }

    // Opens the port as choosing it in the window does; false (message shown) when it cannot be opened.
    bool Open(const PortChoice& port);

    // After a failed transaction: when Ctrl+C (SIGINT) or SIGTERM cancelled it, says so and gives the
    // exit status of a run ended by that signal (130, 143); nothing when no signal came. A cancelled
    // transaction has deleted nothing in the scanner, as the delete is its last step.
    std::optional<int> Cancelled() const;

private:
    MessageTextUi m_ui;
    ConsoleConnView m_view;
    app::ConnMessageHost m_host;
    TConn m_conn;
    app::SignalNotifier m_interrupt;
};

// Opens the port as choosing it in the window does; false (message shown) when it cannot be opened.
bool OpenPort(TConn& conn, const PortChoice& port);

} // namespace tp::cli
