// The Download page, the File and Help menus.
#include "app/Download.h"
#include "app/FormatSettings.h"
#include "app/HelpFile.h"
#include "app/TForm1.h"
#include "app/Uninstall.h"
#include "barcode/DataFileFormat.h"
#include "link/TConn.h"
#include "platform/UiService.h"
#include "settings/DebugLog.h"
#include "settings/OptionsFile.h"
#include "settings/SettingsModel.h"

namespace tp::app {
namespace {

FileQuestion optionsFileQuestion(const char* caption) {
    FileQuestion question;
    question.Caption = caption;
    question.Filter = "Registry Files (*.reg)|*.reg";
    return question;
}

void showSaveFailure(const Outcome& outcome) {
    if (!outcome.Ok())
        Ui().ShowMessage("Error", outcome.Failure, MessageIcon::Warning, MessageButtons::Ok);
}

void showOptionsFailure(const Outcome& outcome) {
    if (!outcome.Ok())
        Ui().ShowMessage("", outcome.Failure, MessageIcon::Error, MessageButtons::Ok);
}

} // namespace

void TForm1::showData() {
    m_view.SetDataLines(m_data.Lines());
    m_view.SetCaption(m_data.Caption());
}

void TForm1::Button_DownloadClick() {
    DebugWrite("Button_DownloadClick();");
    DisplayStatus(ColourBlack, "");
    m_model.UpdateWindowsRegistry();
    const auto result =
        RunDownload(m_conn, m_model, m_model.Checked(ControlId::CheckBox_DownloadDeleteMemory),
                    [this] { return CheckScannerModel(); });
    if (result) {
        m_heldSerialNumber = result->SerialNumber;
        m_heldUserID = result->UserID;
        m_data.AddDownload(result->DownloadText);
        showData();
    }
    UpdateModelDisplay();
}

void TForm1::Menu_File_NewClick() {
    DebugWrite("Menu_File_NewClick();");
    if (m_data.DataUnsaved() &&
        Ui().ShowMessage("Warning",
                         "Your downloaded data has not been saved yet. Do you really want to erase the data?",
                         MessageIcon::Warning, MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    m_data.ClearData();
    showData();
}

void TForm1::Menu_File_SaveClick() {
    DebugWrite("Menu_File_SaveClick();");
    if (m_data.DataFileName().empty()) {
        Menu_File_SaveAsClick();
        return;
    }
    showSaveFailure(m_data.SaveDataFile(m_data.DataFileName(), DataFileSettingsFromSettings(m_model)));
    showData();
}

void TForm1::Menu_File_SaveAsClick() {
    DebugWrite("Menu_File_SaveAsClick();");
    FileQuestion question;
    question.Caption = "Save As";
    question.Filter = SaveDialogFilter;
    question.InitialPath = m_data.DataFileName().empty() ? DefaultDataFileName() : m_data.DataFileName();
    const auto chosen = Ui().AskSaveFile(question);
    if (!chosen)
        return;
    showSaveFailure(m_data.SaveAs(chosen->Path, chosen->FilterIndex, DataFileSettingsFromSettings(m_model)));
    showData();
}

void TForm1::Menu_File_SaveOptionsAsClick() {
    DebugWrite("Menu_File_SaveOptionsAsClick();");
    if (const auto chosen = Ui().AskSaveFile(optionsFileQuestion("Save Options As")))
        showOptionsFailure(SaveOptions(m_model, chosen->Path));
}

void TForm1::Menu_File_LoadOptionsClick() {
    DebugWrite("Menu_File_LoadOptionsClick();");
    if (refusedWhileBusy("Load Options"))
        return;
    if (const auto chosen = Ui().AskOpenFile(optionsFileQuestion("Load Options")))
        showOptionsFailure(LoadOptions(m_model, chosen->Path)); // reads the settings again in any case
    else
        m_model.ReadWindowsRegistry();
    adoptStoredMode();
    ActivatePort();
}

void TForm1::Menu_File_UninstallClick() {
    DebugWrite("Menu_File_UninstallClick();");
    if (Ui().ShowMessage(
            "Warning",
            "Warning! You selected to uninstall the Tallyport. Your scanner will no longer be able to "
            "transmit data to this PC!\r\n\r\nDo you like to continue?",
            MessageIcon::Warning, MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // The program ends without storing anything: downloaded data not yet saved would be gone.
    if (m_data.DataUnsaved() &&
        Ui().ShowMessage("Warning",
                         "Your downloaded data has not been saved yet. Do you really want to uninstall "
                         "without saving?",
                         MessageIcon::Warning, MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    const std::vector<std::string> left = RemoveInstallation();
    if (left.empty()) {
        DebugWrite("uninstalled");
        Ui().ShowMessage("Information",
                         "Tallyport is uninstalled: it no longer starts at logon and its settings are "
                         "deleted. It ends now.",
                         MessageIcon::Information, MessageButtons::Ok);
    } else {
        std::string list;
        for (const auto& item : left)
            list += "\r\n- " + item;
        DebugWrite("uninstall incomplete:" + list);
        Ui().ShowMessage("Uninstall",
                         "Tallyport could not remove everything. Still there:" + list +
                             "\r\n\r\nTallyport ends now; remove what is left by hand, or start Tallyport "
                             "and uninstall again.",
                         MessageIcon::Error, MessageButtons::Ok);
    }
    DebugWrite("Menu_File_UninstallClick();");
    endProgram(); // without storing the settings: the key stays deleted
}

void TForm1::Menu_Help_ContentsClick() {
    DebugWrite("Menu_Help_ContentsClick();");
    ShowHelp(HelpTopic::Overview);
}

void TForm1::Menu_Help_IndexClick() {
    DebugWrite("Menu_Help_IndexClick();");
    ShowHelp(HelpTopic::Overview);
}

void TForm1::Menu_Help_AboutKeyClick() {
    DebugWrite("Menu_Help_AboutKeyClick();");
    m_view.ShowAbout();
}

void TForm1::ShowHelp(HelpTopic topic) {
    const auto path = HelpFilePath();
    if (!path) {
        Ui().ShowMessage("Help",
                         "The help file " + std::string(HelpFileName) +
                             " was not found beside the program or in its data folder.",
                         MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    if (!m_view.ShowHelpTopic(*path, topic))
        Ui().ShowMessage("Help", "The help file " + *path + " could not be read.", MessageIcon::Warning,
                         MessageButtons::Ok);
}

} // namespace tp::app
