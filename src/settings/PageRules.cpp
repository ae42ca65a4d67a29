#include "settings/PageRules.h"

#include "common/Hex.h"
#include "platform/UiService.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace tp {
namespace {

const std::array<const char*, 11> SymbologyStems = {"UPCA",    "UPCE",   "EAN13", "EAN8",   "ISBN",   "ISSN",
                                                    "Code128", "Code39", "ITF",   "Code93", "Codabar"};

// The symbologies whose page is shown exactly while their check box on the General page is ticked.
const std::array<const char*, 5> PlainSymbologies = {"Code128", "Code39", "Code93", "Codabar", "ITF"};

const std::array<const char*, 5> ExportSeparators = {"RadioButton_General_CRLF", "RadioButton_General_CR",
                                                     "RadioButton_General_LF", "RadioButton_General_HTab",
                                                     "RadioButton_General_other"};

const char* const EofFormatMessage =
    "The selected value is not in hexadecimal format!\r\nDefault (1Ah) value will be used instead.";

void SetHeaderTrailerEnabled(SettingsModel& model, const std::string& stem, bool enabled) {
    for (const std::string& control : {"CheckBox_" + stem + "Header", "CheckBox_" + stem + "Trailer",
                                       "Edit_" + stem + "Header", "Edit_" + stem + "Trailer"})
        model.SetEnabled(control, enabled);
}

void ApplyPageVisibility(SettingsModel& model) {
    for (const char* stem : PlainSymbologies)
        model.SetVisible(std::string("TabSheet_") + stem,
                         model.Checked(std::string("CheckBox_Setup") + stem + "Enable"));
    // The ISBN and ISSN pages refine EAN-13 data, so they go with the UPC/EAN pages even while the
    // conversion stays ticked.
    const bool upcEan = model.Checked("CheckBox_SetupEANEnable");
    const bool bookNumbers = upcEan && model.Checked("CheckBox_EAN13ConvertToISBN");
    for (const char* page : {"TabSheet_UPCA", "TabSheet_UPCE", "TabSheet_EAN13", "TabSheet_EAN8"})
        model.SetVisible(page, upcEan);
    model.SetVisible("TabSheet_ISBN", bookNumbers);
    model.SetVisible("TabSheet_ISSN", bookNumbers);
}

void ApplyEnabledStates(SettingsModel& model) {
    const bool sameForAll = model.Checked("CheckBox_GeneralHeaderTrailer");
    const bool identifiers = model.Checked("CheckBox_GeneralBarcodeID");
    for (const char* control :
         {"CheckBox_GeneralHeader", "CheckBox_GeneralTrailer", "Edit_GeneralHeader", "Edit_GeneralTrailer"})
        model.SetEnabled(control, sameForAll);

    // A converted UPC code is formatted as the symbology it becomes, so the controls of its own page are
    // void while the conversion is ticked, whichever box was clicked last.
    const bool upcaConverted = model.Checked("CheckBox_UPCAtoEAN");
    const bool upceConverted = model.Checked("CheckBox_UPCEtoUPCA");
    for (const char* stem : SymbologyStems) {
        const std::string s = stem;
        const bool voided = (s == "UPCA" && upcaConverted) || (s == "UPCE" && upceConverted);
        SetHeaderTrailerEnabled(model, s, !sameForAll && !voided);
        model.SetEnabled("Edit_" + s + "BarcodeID", identifiers && !voided);
    }
    for (const char* control : {"CheckBox_UPCACheckDigit", "CheckBox_UPCANumberSystem",
                                "RadioButton_UPCANumSysAlways", "RadioButton_UPCANumSysNZ"})
        model.SetEnabled(control, !upcaConverted);
    for (const char* control : {"CheckBox_UPCECheckDigit", "CheckBox_UPCENumberSystem"})
        model.SetEnabled(control, !upceConverted);

    for (const char* stem : {"Code39", "ITF", "Codabar"})
        model.SetEnabled(std::string("CheckBox_") + stem + "CDInclude",
                         model.Checked(std::string("CheckBox_") + stem + "CDCalculate"));
    model.SetEnabled("Edit_GeneralExportSeparator", model.Checked("RadioButton_General_other"));
    model.SetEnabled("Edit_EOF", model.Checked("CheckBox_EOF"));
}

// The handler name a change of `control` stands for, logged as the window's handler logs its own name;
// empty for controls the rules do not follow.
std::string HandlerName(const SettingsModel& model, const std::string& control) {
    for (const char* stem : PlainSymbologies)
        if (control == std::string("CheckBox_Setup") + stem + "Enable")
            return control + "Click";
    if (control == "CheckBox_SetupEANEnable" || control == "CheckBox_GeneralHeaderTrailer" ||
        control == "CheckBox_GeneralBarcodeID" || control == "CheckBox_UPCAtoEAN" ||
        control == "CheckBox_UPCEtoUPCA" || control == "CheckBox_Code39CDCalculate" ||
        control == "CheckBox_ITFCDCalculate" || control == "CheckBox_CodabarCDCalculate")
        return control + "Click";
    if (control == "CheckBox_EAN13ConvertToISBN")
        return "CheckBox_EAN13ConvertToISBNClick";
    if (control == "CheckBox_Code128FNC2Enable")
        return "CheckBox_GeneralBarcodeIDClick";
    if (control.rfind("RadioButton_FieldSep", 0) == 0)
        return model.Checked(control) ? control + "Click" : std::string();
    for (const char* button : ExportSeparators)
        if (control == button)
            // A radio button clicks when it becomes selected, not when its neighbour takes over.
            return !model.Checked(control)                  ? std::string()
                   : control == "RadioButton_General_other" ? "RadioButton_General_SepOther_Click"
                                                            : "RadioButton_General_Sep_Click";
    return {};
}

// Follows the check states the rules depend on: a listener hears of enabled and visible changes too, and
// only a changed check state is a click.
class PageRulesListener {
public:
    explicit PageRulesListener(SettingsModel& model) : m_model(model) {
        for (const auto& name : model.ControlNames())
            m_checked[name] = model.Control(name).Checked;
        for (int i = 1; i <= 4; ++i) {
            const std::string list = "ComboBox_Field" + std::to_string(i);
            m_itemIndex[list] = model.ItemIndex(list);
        }
    }

    void operator()(const std::string& control) {
        // The field lists: their refresh lives with the page, only the handler's name is logged here.
        const auto list = m_itemIndex.find(control);
        if (list != m_itemIndex.end() && list->second != m_model.ItemIndex(control)) {
            list->second = m_model.ItemIndex(control);
            DebugWrite(control + "Change();");
            return;
        }
        const auto known = m_checked.find(control);
        if (known == m_checked.end() || known->second == m_model.Checked(control))
            return;
        known->second = m_model.Checked(control);
        if (control == "CheckBox_EOF") {
            ApplyPageRules(m_model);
            ExitEofField(m_model);
            return;
        }
        if (control == "CheckBox_GeneralBarcodeID")
            m_model.Opts().GeneralBarcodeID = m_model.Checked(control);
        const std::string handler = HandlerName(m_model, control);
        if (handler.empty())
            return;
        DebugWrite(handler + "();");
        ApplyPageRules(m_model);
    }

private:
    SettingsModel& m_model;
    std::map<std::string, bool> m_checked;
    std::map<std::string, int> m_itemIndex;
};

} // namespace

void ApplyPageRules(SettingsModel& model) {
    ApplyPageVisibility(model);
    ApplyEnabledStates(model);
}

void InstallPageRules(SettingsModel& model) {
    // Shared, as the model calls copies of its listeners.
    auto listener = std::make_shared<PageRulesListener>(model);
    model.AddChangeHandler([listener](const std::string& control) { (*listener)(control); });
    ApplyPageRules(model);
}

bool ExitEofField(SettingsModel& model) {
    if (IsHexDigits(model.Text("Edit_EOF")))
        return true;
    model.SetText("Edit_EOF", "1A");
    Ui().ShowMessage("", EofFormatMessage, MessageIcon::Error, MessageButtons::Ok);
    return false;
}

} // namespace tp
