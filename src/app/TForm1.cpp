// Start-up, the three states and their tray icon, the status line and the requests from outside.
#include "app/TForm1.h"

#include "app/ErrorMsg.h"
#include "app/UnsavedDataRescue.h"
#include "common/Version.h"
#include "link/TConn.h"
#include "platform/Store.h"
#include "platform/UiService.h"
#include "settings/Autostart.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"
#include "typing/KeyboardBackendFactory.h"
#include "typing/WaylandSession.h"

#include <algorithm>

namespace tp::app {
namespace {

MessageIcon IconOf(SettingsNotice::Severity level) {
    switch (level) {
    case SettingsNotice::Severity::Information:
        return MessageIcon::Information;
    case SettingsNotice::Severity::Warning:
        return MessageIcon::Warning;
    case SettingsNotice::Severity::Error:
        break;
    }
    return MessageIcon::Error;
}

const char* const StandbyTip = "Tallyport in Standby mode";
const char* const KeyboardTip = "Tallyport in Keyboard mode";
const char* const KeyboardButtonHint =
    "If you connect the scanner and click here it will work like a keyboard wedge scanner. ";

void errorBox(const std::string& text) {
    Ui().ShowMessage("", text, MessageIcon::Error, MessageButtons::Ok);
}

} // namespace

TForm1::TForm1(SettingsModel& model, TConn& conn, Form1View& view)
    : m_model(model), m_conn(conn), m_view(view),
      m_wedgeHost(model, {[this] { return m_model.ComboText(ControlId::ComboBox_Port); },
                          [this] { UpdateModelDisplay(); },
                          [this](const std::string& problem) {
                              DisplayStatus(ColourPortClosed, problem);
                              m_view.ShowTrayMessage(problem); // the status line is hidden with the window
                          }}),
      m_gate([&conn] { return conn.InTransaction(); }) {
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(1);
    QObject::connect(&m_timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    m_timer2.setInterval(60000);
    QObject::connect(&m_timer2, &QTimer::timeout, [this] { Timer2Timer(); });
    m_conn.SetHost(&m_wedgeHost);
    m_conn.SetR4020Wakeup([this] { return m_model.Checked(ControlId::CheckBox_R4020Wakeup); });
    m_conn.SetPortErrorHandler([this](int code, bool stillOpen) { onPortError(code, stillOpen); });
    m_modelHandler = m_model.AddChangeHandler([this](ControlId control) { onModelChange(control); });
    m_model.SetNoticeHandler([](const SettingsNotice& notice) {
        Ui().ShowMessage(notice.Caption, notice.Text, IconOf(notice.Level), MessageButtons::Ok);
    });
    // The tray program's own stores write the autostart entry, pointing at the tray program itself.
    m_model.SetProgramPath(DesktopProgramPath());
}

TForm1::~TForm1() {
    m_model.RemoveChangeHandler(m_modelHandler);
    m_model.SetNoticeHandler({});
    m_conn.SetPortErrorHandler({});
    m_conn.SetHost(nullptr);
}

void TForm1::setTrayState(TrayState state) {
    m_trayState = state;
    m_model.Opts().KeyboardWedgeMode = StoredModeByte(state);
    m_conn.SetKeyboardMode(state == TrayState::Keyboard);
}

void TForm1::adoptStoredMode() {
    const std::uint8_t stored = m_model.Opts().KeyboardWedgeMode;
    if (stored != StoredModeByte(m_trayState))
        setTrayState(TrayStateOfStoredMode(stored));
}

void TForm1::FormCreate(const std::string& firstParameter) {
    DebugWrite("FormCreate();");
    m_view.SetCaption(DebugEnabled() ? "Tallyport (DEBUG MODE)" : "Tallyport");

    // Settings that exist but cannot be read are no first run: installing over them would store the
    // defaults in their place at every logon.
    if (const auto unreadable = StoreReadProblem()) {
        errorBox("Tallyport cannot read its settings (" + *unreadable +
                 ").\r\nIt ends without changing them. Make the file readable and writable for this user "
                 "(for instance after a start with sudo: chown), then start Tallyport again.");
        m_exitStatus = 1;
        endProgram();
        return;
    }
    const auto key = m_model.OpenSettingsKey(false);
    const bool settingsStored = key && key->HasValue("RB-G-CRLF");
    // The command line stores settings as well, but only this program installs itself for the logon.
    m_newInstall = !settingsStored || !AutostartInstalled();
    DebugWrite(std::string("new_install == ") + (m_newInstall ? "1" : "0"));
    m_parameter = firstParameter;
    // A start from the applications menu (no parameter) of an installed program starts it as at logon.
    if (m_parameter.empty() && !m_newInstall) {
        m_parameter = "STARTUP";
        m_fromMenu = true;
    }

    m_model.SetText(ControlId::Edit_SetupUserID, "00000000");
    m_model.SetText(ControlId::Edit_SetupSN, "00000000");
    m_model.SetText(ControlId::Edit_SetupFirmware, "0000");
    DisplayStatus(ColourWindowText, ProductVersion);
    m_data.ClearData();
    m_model.SetItemIndex(ControlId::PageControl_Main, 0);
    setTrayState(TrayState::Standby);

    // Settings the command line stored before the installation run are kept, not replaced by defaults.
    if (m_parameter != "DEFAULT" && settingsStored) {
        m_model.ReadWindowsRegistry();
        adoptStoredMode();
    }
    // The defaults and the autostart entry, or refreshed at every logon. A store that takes nothing is
    // said: an installation that stored nothing is none, and changes made later would be lost.
    if ((m_newInstall || m_parameter == "STARTUP") && !m_model.UpdateWindowsRegistry()) {
        errorBox("Tallyport cannot store its settings: " + LastStoreProblem() +
                 (m_newInstall ? ".\r\nThe installation is not done; it ends without changing anything."
                               : ".\r\nChanges to the settings are lost when Tallyport ends."));
        if (m_newInstall) {
            RemoveAutostart(); // written before the store failed: it would start a first run at every logon
            m_exitStatus = 1;
            endProgram();
            return;
        }
    }
    m_model.SetHint(ControlId::Button_KBWedge, KeyboardButtonHint);
    setPageHints(false);
    applyCommunicationMode();
    DebugWrite("FormCreate(): end;");
}

void TForm1::StartUp() {
    if (m_ending)
        return;
    if (m_parameter != "STARTUP")
        DebugWrite("!ParamStr(1)");
    else if (!startAsAtLogon())
        return;
    DebugWrite("Application.Run();");
    m_timer1.start();
    m_timer2.start();
}

bool TForm1::startAsAtLogon() {
    // The session may end while a message below is open: the messages after it are not shown then.
    const auto startupBox = [this](const std::string& text) {
        if (!m_ending)
            errorBox(text);
    };
    DebugWrite("application startup....");
    CheckPorts(false);
    m_startInKeyboardMode = false;
    m_startupError = false;
    const std::string savedPort = m_model.SavedPort();
    const auto& ports = m_model.Control(ControlId::ComboBox_Port).Items;
    const auto found = std::find(ports.begin(), ports.end(), savedPort);
    if (!savedPort.empty() && found != ports.end()) {
        m_model.SetItemIndex(ControlId::ComboBox_Port, static_cast<int>(found - ports.begin()));
    } else {
        m_model.SetItemIndex(ControlId::ComboBox_Port, ports.empty() ? -1 : 0);
        m_model.SetItemIndex(ControlId::PageControl_Main, 0);
        if (!savedPort.empty()) {
            m_startupError = true;
            DebugWrite(savedPort + " is not available at this time");
            startupBox("The previously selected port (" + savedPort + ") is not available at this time.");
        }
    }
    DebugWrite(std::string("ScannerModel=") + LetterOf(m_model.Opts().ScannerModel));
    if (IsChosen(m_model.Opts().ScannerModel)) {
        ActivatePort();
    } else {
        m_startupError = true;
        startupBox("The scanner model is not selected!\r\rPlease click on barcode icon in System "
                   "Tray\r(near the "
                   "clock) and select the scanner model.");
    }
    if (KeyboardWedgeMode()) {
        if (m_conn.IsActive()) {
            m_startInKeyboardMode = true;
        } else {
            m_startupError = true;
            startupBox("Tallyport can not run\r\nin keyboard mode (not connected to a port)");
        }
    } else {
        m_conn.Disconnect(); // standby keeps the port free for other programs
    }
    if (m_ending)
        return false;
    CreateTrayIcon();
    TellRescuedData();
    return true;
}

void TForm1::finishInstallation() {
    // Nothing here needs a new logon: the program goes on as if the session had started it, and shows
    // its window once so that the user sees where it lives.
    m_parameter = "STARTUP";
    if (!startAsAtLogon())
        return;
    TaskbarEvent();
    Ui().ShowMessage("Install",
                     "Installation complete! Tallyport now runs in the notification area (near the clock) "
                     "and starts at each logon. Click its icon to open this window.",
                     MessageIcon::Information, MessageButtons::Ok);
}

void TForm1::Timer1Timer() {
    DebugWrite("Timer1Timer();");
    m_timer1.stop();
    DebugSetFatal([](const std::string& text) {
        Ui().ShowMessage("DEBUG ERROR", text, MessageIcon::Error, MessageButtons::Ok);
    });
    if (!DebugStartError().empty()) {
        Ui().ShowMessage("DEBUG ERROR", DebugStartError(), MessageIcon::Error, MessageButtons::Ok);
        endProgram();
        return;
    }
    if (DebugEnabled())
        m_model.SetVisible(ControlId::Button2, true);
    UpdateModelDisplay();
    if (m_newInstall) {
        CheckScannerModel();
        DebugWrite("installation complete");
        finishInstallation();
        DebugWrite("Timer1Timer(): end;");
        return;
    }
    if (m_parameter != "STARTUP") {
        DebugWrite("ParamStr(1) ...exiting");
        endProgram();
        return;
    }
    if (m_startupError) {
        DebugWrite("StartupError: Form1.Close;");
        FormClose();
    } else if (m_startInKeyboardMode) {
        ModifyTrayIcon();
        Button_KBWedgeClick();
    }
    // A start from the applications menu was asked to show something: the window, as a tray click does,
    // also when keyboard mode was stored.
    if (m_fromMenu)
        TaskbarEvent();
    DebugWrite("Timer1Timer(): end;");
}

void TForm1::Timer2Timer() {
    if (DebugEnabled())
        DebugWrite("--- still alive ---");
}

void TForm1::CreateTrayIcon() {
    DebugWrite("CreateTrayIcon();");
    DebugWrite(m_view.CreateTrayIcon() ? "OK" : "ERR");
}

void TForm1::ModifyTrayIcon() {
    const bool keyboard = KeyboardWedgeMode();
    DebugWrite(keyboard ? "ModifyTrayIcon();  [keyboard mode]" : "ModifyTrayIcon();  [standby mode]");
    DebugWrite(m_view.SetTrayIcon(keyboard, keyboard ? KeyboardTip : StandbyTip) ? "OK" : "ERR");
}

void TForm1::NoNotificationArea() {
    const std::string text = "No notification area was found on this desktop: Tallyport shows its window "
                             "instead. Start Tallyport again to bring the window back after closing it.";
    DebugWrite(text);
    if (!m_view.WindowVisible())
        TaskbarEvent();
    DisplayStatus(ColourWindowText, text);
}

void TForm1::TaskbarEvent() {
    // Reopening the port under a running transfer would break it.
    if (m_gate.Postpone("TaskbarEvent", [this] { TaskbarEvent(); }))
        return;
    DebugWrite("TaskbarEvent(WM_LBUTTONUP)");
    // A scan being typed is finished first, into the application it was meant for, not the window.
    m_conn.AfterWedgeScan([this] {
        if (!KeyboardWedgeMode())
            ActivatePort();
        const bool leftKeyboardMode = KeyboardWedgeMode();
        setTrayState(TrayState::Window);
        ModifyTrayIcon();
        // Only the mode is stored here, and only when it changed; the window's settings are stored when
        // it closes.
        if (leftKeyboardMode)
            m_model.StoreOneSetting(*FindSetting("Mode"));
        m_view.ShowWindow();
        DebugWrite("SetForeGroundWindow(Application.MainForm.Handle);");
    });
}

void TForm1::ShowRequest() {
    if (m_gate.Postpone("ShowRequest", [this] { ShowRequest(); }))
        return;
    // As a tray click, but a window that is already up keeps its port as it is.
    if (m_view.WindowVisible())
        m_view.ShowWindow();
    else
        TaskbarEvent();
}

void TForm1::TrayKeyboardModeClick() {
    DebugWrite("TrayKeyboardModeClick();");
    if (KeyboardWedgeMode() || refusedWhileBusy("Keyboard Mode"))
        return;
    if (!m_conn.IsActive())
        ActivatePort();
    Button_KBWedgeClick();
}

void TForm1::TrayQuitClick() {
    // Quitting waits for a running transfer, so that what it brings in is not lost.
    if (m_gate.Postpone("TrayQuitClick", [this] { TrayQuitClick(); }))
        return;
    DebugWrite("TrayQuitClick();");
    if (m_data.DataUnsaved() &&
        Ui().ShowMessage("Warning",
                         "Your downloaded data has not been saved yet. Do you really want to quit without "
                         "saving?",
                         MessageIcon::Warning, MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    SessionEnd();
}

bool TForm1::refusedWhileBusy(const std::string& what) {
    if (!m_gate.LineBusy())
        return false;
    DebugWrite(what + " refused: a scanner transaction runs");
    Ui().ShowMessage("",
                     "Tallyport is busy with the scanner. Please choose " + what +
                         " again when the transfer has ended.",
                     MessageIcon::Warning, MessageButtons::Ok);
    return true;
}

void TForm1::Button_KBWedgeClick() {
    if (refusedWhileBusy("Keyboard Mode"))
        return;
    if (!EnterKeyboardMode(m_conn, [this] { return CheckScannerModel(); }))
        return;
    setTrayState(TrayState::Keyboard);
    m_view.HideWindow();
    ModifyTrayIcon();
    m_model.UpdateWindowsRegistry();
    // The status line (and with it the log) names what types; a Wayland session where keys reach only
    // X11 applications, or nothing, is told so rather than typed into nothing.
    const std::string backend = Keyboard().Name();
    const std::string through =
        backend == "none" ? "" : "Keyboard mode types through " + KeyboardBackendTitle(backend) + ".";
    if (const std::string warning = WaylandSessionWarning(); !warning.empty()) {
        DisplayStatus(ColourPortClosed, through.empty() ? warning : through + " " + warning);
        m_view.ShowTrayMessage(warning); // the status line is hidden with the window
    } else {
        DisplayStatus(ColourWindowText, through);
    }
}

bool TForm1::FormClose() {
    DebugWrite("FormClose();");
    if (m_data.DataUnsaved() &&
        Ui().ShowMessage(
            "Warning",
            "Your downloaded data has not been saved yet. Do you really want to close without saving?",
            MessageIcon::Warning, MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    m_conn.Disconnect();
    // A keyboard mode that could not start (no port) stays what the settings say.
    if (m_trayState == TrayState::Window)
        setTrayState(TrayState::Standby);
    ModifyTrayIcon();
    if (!m_model.UpdateWindowsRegistry())
        errorBox("The settings could not be stored: " + LastStoreProblem() +
                 ".\r\nChanges made in this window are lost when Tallyport ends.");
    m_view.HideWindow();
    return true;
}

void TForm1::Menu_File_ExitClick() {
    DebugWrite("Menu_File_ExitClick();");
    FormClose();
}

void TForm1::Button2Click() {
    m_model.UpdateWindowsRegistry();
    DebugWrite("Button2Click();");
    endProgram();
}

void TForm1::SessionEnd() {
    if (m_ending)
        return;
    DebugWrite("SessionEnd();");
    RescueUnsavedData(m_data, m_model);
    m_model.UpdateWindowsRegistry();
    endProgram();
}

void TForm1::endProgram() {
    m_ending = true;
    m_conn.AfterWedgeScan([this] {
        m_conn.Disconnect();
        m_view.RemoveTrayIcon();
        m_view.Quit();
    });
}

void TForm1::RemoteRequest(int number) {
    if (number != 1000)
        return;
    // A reload may change the model or the port under a running transfer: it is applied afterwards.
    if (m_gate.Postpone("RemoteRequest(1000)", [this] { RemoteRequest(1000); }))
        return;
    m_model.ReadWindowsRegistry();
    adoptStoredMode();
}

void TForm1::DisplayStatus(std::uint32_t colour, const std::string& text) {
    DebugWrite("DisplayStatus(" + text + ");");
    m_view.SetStatus(colour, text);
}

void TForm1::DisplayPortStatus(bool open) {
    DebugWrite(std::string("DisplayPortStatus(") + (open ? "1" : "0") + ");");
    m_view.SetStatus(ColourWindowText, "");
    m_model.SetVisible(ControlId::Label_PortStatus, true);
    m_view.SetPortStatus(open);
}

void TForm1::DisplayHint(const std::string& hint) {
    m_view.SetStatus(ColourWindowText, hint);
    DebugWrite("HINT: " + hint);
}

void TForm1::onPortError(int code, bool stillOpen) {
    // A device that went away (a USB adapter pulled) is said once; the window stays usable.
    const std::string port = m_model.ComboText(ControlId::ComboBox_Port);
    DebugWrite("port error " + std::to_string(code) + (stillOpen ? "" : ", port closed"));
    if (stillOpen)
        return;
    const bool keyboard = KeyboardWedgeMode();
    DisplayPortStatus(false);
    DisableScannerButtons();
    setPageHints(false);
    errorBox("The connection on " + port + " was lost (" + TSerial::ErrorText(code) +
             "). Check the cable or adapter, then choose the port again or click \"check ports\".");
    if (keyboard) {
        setTrayState(TrayState::Standby);
        ModifyTrayIcon();
    }
}

} // namespace tp::app
