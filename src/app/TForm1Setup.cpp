// The Setup page: ports, the scanner model, the communication mode and the scanner commands.
#include "app/ErrorMsg.h"
#include "app/ScannerCommands.h"
#include "app/TForm1.h"
#include "common/FillTemplate.h"
#include "link/TConn.h"
#include "platform/UiService.h"
#include "settings/ControlGroups.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"
#include "settings/WindowControls.h"

#include <algorithm>

namespace tp::app {
namespace {

const char* const PageHintTemplate = "Please select a communications port on %1 tab %2.";

struct PageHint {
    ControlId page;
    const char* where;
    const char* what;
};
constexpr PageHint PageHints[] = {
    {ControlId::TabSheet_Download, "the Setup", "to enable download"},
    {ControlId::TabSheet_Keyboard, "the Setup", "before entering keyboard mode"},
    {ControlId::TabSheet_Setup, "this", "before sending or retrieving scanner configuration"},
};

// "COM3" gives 3; anything but a digit in the fourth place gives 0.
int portNumber(const std::string& item) {
    return item.size() >= 4 && item[3] >= '0' && item[3] <= '9' ? item[3] - '0' : 0;
}

} // namespace

void TForm1::setPageHints(bool portOpen) {
    for (const auto& hint : PageHints)
        m_model.SetHint(hint.page, portOpen ? "" : FillTemplate(PageHintTemplate, {hint.where, hint.what}));
}

void TForm1::CheckPorts(bool showMessages) {
    DebugWrite(std::string("CheckPorts(") + (showMessages ? "1" : "0") + ");");
    const std::string list = m_conn.CheckPorts();
    DebugWrite("ports=\"" + list + "\"");
    std::vector<std::string> ports;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find('\r', start), list.size());
        ports.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    m_model.SetPorts(ports);
    if (!showMessages)
        return;
    if (ports.empty())
        Ui().ShowMessageWithHelp("", "No communication port available!", MessageIcon::Error,
                                 MessageButtons::Ok, HelpTopic::NoPort);
    if (ports.size() > 1)
        Ui().ShowMessageWithHelp("", "More than one communication port available!", MessageIcon::Warning,
                                 MessageButtons::Ok, HelpTopic::SeveralPorts);
}

void TForm1::ActivatePort() {
    DebugWrite("TForm1.ActivatePort();");
    m_conn.Disconnect();
    if (m_model.Control(ControlId::ComboBox_Port).Items.empty()) {
        m_model.SetVisible(ControlId::Label_PortStatus, false);
        DisableScannerButtons();
        setPageHints(false);
        return;
    }
    const int port = portNumber(m_model.ComboText(ControlId::ComboBox_Port));
    CheckScannerModel();
    if (m_conn.Connect(port)) {
        DisplayPortStatus(true);
        EnableScannerButtons();
        setPageHints(true);
    } else {
        DisplayPortStatus(false);
        DisableScannerButtons();
        ErrorMsg(7, port, &m_conn.OpenFailure());
        setPageHints(false);
    }
}

void TForm1::ComboBox_PortChange() {
    ActivatePort();
}

void TForm1::Button_CheckPortsClick() {
    DebugWrite("Button_CheckPortsClick();");
    m_model.SetVisible(ControlId::Label_PortStatus, false);
    m_view.ProcessEvents();
    DisableScannerButtons();
    CheckPorts(true);
    m_model.SetItemIndex(ControlId::ComboBox_Port,
                         m_model.Control(ControlId::ComboBox_Port).Items.empty() ? -1 : 0);
    ActivatePort();
}

void TForm1::ComboBox_ScannerModelChange() {
    DebugWrite("ComboBox_ScannerModelChange();");
    m_model.Opts().ScannerModel =
        ScannerModelFromListIndex(m_model.ItemIndex(ControlId::ComboBox_ScannerModel));
    m_model.UpdateWindowsRegistry(); // the model is stored
    m_model.ApplyScannerModel();
    UpdateModelDisplay();
}

void TForm1::UpdateModelDisplay() {
    m_view.SetModelPicture(m_model.Opts().ScannerModel);
    m_model.SetVisible(ControlId::TabSheet_R4020, m_model.Opts().ScannerModel == ScannerModel::R4020);
}

void TForm1::EnableScannerButtons() {
    for (const ControlId button : ScannerCommandButtons)
        m_model.SetEnabled(button, true);
}

void TForm1::DisableScannerButtons() {
    for (const ControlId button : ScannerCommandButtons)
        m_model.SetEnabled(button, false);
}

void TForm1::Button_SendUserIDClick() {
    SendUserID(m_conn, m_model, [this] { return CheckScannerModel(); });
    UpdateModelDisplay();
}

void TForm1::Button_SendConfigClick() {
    SendConfig(m_conn, m_model, [this] { return CheckScannerModel(); });
    UpdateModelDisplay();
}

void TForm1::Button_ReadConfigClick() {
    ReadConfig(m_conn, m_model, [this] { return CheckScannerModel(); });
    UpdateModelDisplay();
}

void TForm1::Button_R4020SetTimeClick() {
    SetTimeConfig(m_conn, m_model);
}

bool TForm1::CheckScannerModel() {
    DebugWrite("TForm_ScannerSel.CheckScannerModel();");
    if (!IsChosen(m_model.Opts().ScannerModel)) {
        DebugWrite("ShowModal();");
        m_view.ShowModelDialog();
    }
    return IsChosen(m_model.Opts().ScannerModel);
}

void TForm1::ChooseModel(ScannerModel model) {
    DebugWrite(model == ScannerModel::R4020 ? "TForm_ScannerSel.Image_R4020Click();"
                                            : "TForm_ScannerSel.Image_R4080Click();");
    m_model.Opts().ScannerModel = model;
    UpdateModelDisplay();
    m_model.UpdateWindowsRegistry(); // the model is stored
    m_model.ApplyScannerModel();
}

void TForm1::applyCommunicationMode() {
    const bool downloadOnly = m_model.Checked(ControlId::RadioButton_SetupDownloadOnly);
    const bool keyboardOnly = m_model.Checked(ControlId::RadioButton_SetupKeyboardOnly);
    m_model.SetVisible(ControlId::TabSheet_Download, !keyboardOnly);
    m_model.SetVisible(ControlId::TabSheet_Keyboard, !downloadOnly);
}

void TForm1::onModelChange(ControlId control) {
    // The mode buttons and "automatic download" act however they were set: a click, a load of the
    // settings, another program's change.
    if (control == ControlId::RadioButton_SetupDownloadOnly ||
        control == ControlId::RadioButton_SetupKeyboardOnly || control == ControlId::RadioButton_SetupAuto) {
        if (m_model.Checked(control) && !m_model.ReadingRegistry())
            DebugWrite(std::string(ControlName(control)) + "Click();");
        applyCommunicationMode();
    } else if (control == ControlId::CheckBox_R4020Wakeup) {
        if (!m_model.ReadingRegistry())
            DebugWrite("CheckBox_R4020WakeupClick();");
    }
}

} // namespace tp::app
