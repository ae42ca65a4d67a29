#pragma once

#include "app/Form1View.h"
#include "app/KeyboardMode.h"
#include "app/TransactionGate.h"
#include "app/TrayState.h"
#include "barcode/DataFile.h"
#include "common/HelpTopic.h"
#include "settings/ControlId.h"

#include <QTimer>
#include <string>

namespace tp {
class SettingsModel;
class TConn;
} // namespace tp

namespace tp::app {

// The main window's logic without its widgets: start-up, the three states (standby, window open,
// keyboard mode) and their tray icon, the Setup and Download pages' buttons, the menus and the model
// choice. The window (a Form1View) and the settings model show what it decides; every handler keeps the
// name of the window event it answers, and each button or menu entry of the window is one call here.
class TForm1 {
public:
    TForm1(SettingsModel& model, TConn& conn, Form1View& view);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The start: FormCreate, then the rest of the start-up with the first command-line parameter. An empty
    // parameter (a start from the applications menu) starts an installed program as at logon.
    void FormCreate(const std::string& firstParameter);
    void StartUp();
    void Timer1Timer();
    void Timer2Timer();

    // Tray and modes.
    void CreateTrayIcon();
    void ModifyTrayIcon();
    void TaskbarEvent(); // a left click on the tray icon, or its menu's "Open Tallyport"
    // The tray menu's "Keyboard Mode": from standby the port is activated first.
    void TrayKeyboardModeClick();
    // The tray menu's "Quit": the program ends as at the end of the session, after asking about unsaved data.
    void TrayQuitClick();
    void NoNotificationArea();
    void Button_KBWedgeClick();
    // The window's close box and File > Close; false when the user kept the window open.
    bool FormClose();
    void Menu_File_ExitClick();
    void Button2Click(); // "DEBUG QUIT"
    // Logout, SIGTERM or SIGINT: settings stored, port released, tray icon removed, program ended.
    void SessionEnd();
    // Another program asks: 1000 reloads the settings, anything else does nothing.
    void RemoteRequest(int number);
    // A second start from the applications menu asks to see the window.
    void ShowRequest();

    // Status line.
    void DisplayStatus(std::uint32_t colour, const std::string& text);
    void DisplayPortStatus(bool open);
    void DisplayHint(const std::string& hint);

    // Setup page.
    void CheckPorts(bool showMessages);
    void ActivatePort();
    void ComboBox_PortChange();
    void Button_CheckPortsClick();
    void ComboBox_ScannerModelChange();
    void UpdateModelDisplay();
    void EnableScannerButtons();
    void DisableScannerButtons();
    void Button_SendUserIDClick();
    void Button_SendConfigClick();
    void Button_ReadConfigClick();
    void Button_R4020SetTimeClick();

    // The model dialog.
    bool CheckScannerModel();
    void ChooseModel(ScannerModel model);

    // Download page and File menu.
    void Button_DownloadClick();
    void Menu_File_NewClick();
    void Menu_File_SaveClick();
    void Menu_File_SaveAsClick();
    void Menu_File_SaveOptionsAsClick();
    void Menu_File_LoadOptionsClick();
    void Menu_File_UninstallClick();
    void Menu_Help_ContentsClick();
    void Menu_Help_IndexClick();
    void Menu_Help_AboutKeyClick();
    // F1 and the Help buttons: the help file at `topic`.
    void ShowHelp(HelpTopic topic);

    // State, for the window and the tests.
    bool NewInstall() const { return m_newInstall; }
    bool StartupError() const { return m_startupError; }
    bool StartInKeyboardMode() const { return m_startInKeyboardMode; }
    // True once the program ends, also when that was decided before the event loop runs (it must then
    // not be entered); with the exit status for that case.
    bool Ending() const { return m_ending; }
    int ExitStatus() const { return m_exitStatus; }
    TrayState State() const { return m_trayState; }
    bool KeyboardWedgeMode() const { return m_trayState == TrayState::Keyboard; }
    // Events from outside held back until the running scanner transaction has ended.
    std::size_t PostponedEvents() const { return m_gate.Waiting(); }
    const DataFile& Data() const { return m_data; }
    const std::string& HeldSerialNumber() const { return m_heldSerialNumber; }
    const std::string& HeldUserID() const { return m_heldUserID; }

private:
    // The start as at logon: port, mode and tray icon; false when the session ended meanwhile.
    bool startAsAtLogon();
    void finishInstallation();
    // The one place the state changes; the link layer and the settings' "Mode" value follow it.
    void setTrayState(TrayState state);
    // After the settings were read again: their "Mode" value switches keyboard mode on or off.
    void adoptStoredMode();
    // True (after saying so) when a transaction holds the serial line and `what` must not start now.
    bool refusedWhileBusy(const std::string& what);
    void setPageHints(bool portOpen);
    void applyCommunicationMode();
    void onModelChange(ControlId control);
    void onPortError(int code, bool stillOpen);
    void showData();
    void endProgram();

    SettingsModel& m_model;
    TConn& m_conn;
    Form1View& m_view;
    KeyboardModeHost m_wedgeHost;
    TransactionGate m_gate;
    QTimer m_timer1;
    QTimer m_timer2;
    int m_modelHandler = 0;
    TrayState m_trayState = TrayState::Standby;
    std::string m_parameter;
    bool m_fromMenu = false;
    bool m_newInstall = false;
    bool m_startupError = false;
    bool m_startInKeyboardMode = false;
    bool m_ending = false;
    int m_exitStatus = 0;
    DataFile m_data;
    std::string m_heldSerialNumber = "00000000";
    std::string m_heldUserID = "00000000";
};

} // namespace tp::app
