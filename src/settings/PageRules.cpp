#include "settings/PageRules.h"

#include "common/Hex.h"
#include "settings/ControlGroups.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>

namespace tp {
namespace {

using C = ControlId;

const char* const EofFormatMessage =
    "The selected value is not in hexadecimal format!\r\nDefault (1Ah) value will be used instead.";

std::string NameOf(ControlId id) {
    return std::string(ControlName(id));
}

void ApplyPageVisibility(SettingsModel& model) {
    for (const PlainSymbology& symbology : PlainSymbologies)
        model.SetVisible(symbology.Page, model.Checked(symbology.Enable));
    // The ISBN and ISSN pages refine EAN-13 data, so they go with the UPC/EAN pages even while the
    // conversion stays ticked.
    const bool upcEan = model.Checked(C::CheckBox_SetupEANEnable);
    const bool bookNumbers = upcEan && model.Checked(C::CheckBox_EAN13ConvertToISBN);
    for (const ControlId page : {C::TabSheet_UPCA, C::TabSheet_UPCE, C::TabSheet_EAN13, C::TabSheet_EAN8})
        model.SetVisible(page, upcEan);
    model.SetVisible(C::TabSheet_ISBN, bookNumbers);
    model.SetVisible(C::TabSheet_ISSN, bookNumbers);
}

void ApplyEnabledStates(SettingsModel& model) {
    const bool sameForAll = model.Checked(C::CheckBox_GeneralHeaderTrailer);
    const bool identifiers = model.Checked(C::CheckBox_GeneralBarcodeID);
    for (const ControlId control : {C::CheckBox_GeneralHeader, C::CheckBox_GeneralTrailer,
                                    C::Edit_GeneralHeader, C::Edit_GeneralTrailer})
        model.SetEnabled(control, sameForAll);

    // A converted UPC code is formatted as the symbology it becomes, so the controls of its own page are
    // void while the conversion is ticked, whichever box was clicked last.
    const bool upcaConverted = model.Checked(C::CheckBox_UPCAtoEAN);
    const bool upceConverted = model.Checked(C::CheckBox_UPCEtoUPCA);
    for (const SymbologyControls& page : SymbologyPages) {
        const bool voided = (page.Page == C::TabSheet_UPCA && upcaConverted) ||
                            (page.Page == C::TabSheet_UPCE && upceConverted);
        for (const ControlId control : {page.Header, page.Trailer, page.HeaderText, page.TrailerText})
            model.SetEnabled(control, !sameForAll && !voided);
        model.SetEnabled(page.BarcodeID, identifiers && !voided);
    }
    for (const ControlId control : {C::CheckBox_UPCACheckDigit, C::CheckBox_UPCANumberSystem,
                                    C::RadioButton_UPCANumSysAlways, C::RadioButton_UPCANumSysNZ})
        model.SetEnabled(control, !upcaConverted);
    for (const ControlId control : {C::CheckBox_UPCECheckDigit, C::CheckBox_UPCENumberSystem})
        model.SetEnabled(control, !upceConverted);

    for (const CheckDigitControls& pair : CheckDigitPairs)
        model.SetEnabled(pair.Include, model.Checked(pair.Calculate));
    model.SetEnabled(C::Edit_GeneralExportSeparator, model.Checked(C::RadioButton_General_other));
    model.SetEnabled(C::Edit_EOF, model.Checked(C::CheckBox_EOF));
}

bool Among(ControlId control, std::initializer_list<ControlId> controls) {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

template <std::size_t N> bool Among(ControlId control, const std::array<ControlId, N>& controls) {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// The handler name a change of `control` stands for, logged as the window's handler logs its own name;
// empty for controls the rules do not follow.
std::string HandlerName(const SettingsModel& model, ControlId control) {
    for (const PlainSymbology& symbology : PlainSymbologies)
        if (control == symbology.Enable)
            return NameOf(control) + "Click";
    if (Among(control,
              {C::CheckBox_SetupEANEnable, C::CheckBox_GeneralHeaderTrailer, C::CheckBox_GeneralBarcodeID,
               C::CheckBox_UPCAtoEAN, C::CheckBox_UPCEtoUPCA, C::CheckBox_Code39CDCalculate,
               C::CheckBox_ITFCDCalculate, C::CheckBox_CodabarCDCalculate, C::CheckBox_EAN13ConvertToISBN}))
        return NameOf(control) + "Click";
    if (control == C::CheckBox_Code128FNC2Enable)
        return "CheckBox_GeneralBarcodeIDClick";
    if (Among(control, FieldSeparatorButtons))
        return model.Checked(control) ? NameOf(control) + "Click" : std::string();
    if (Among(control, ExportSeparatorButtons))
        // A radio button clicks when it becomes selected, not when its neighbour takes over.
        return !model.Checked(control)                   ? std::string()
               : control == C::RadioButton_General_other ? "RadioButton_General_SepOther_Click"
                                                         : "RadioButton_General_Sep_Click";
    return {};
}

// Follows the check states the rules depend on: a listener hears of enabled and visible changes too, and
// only a changed check state is a click.
class PageRulesListener {
public:
    explicit PageRulesListener(SettingsModel& model) : m_model(model) {
        for (const ControlId id : AllControls())
            m_checked[IndexOf(id)] = model.Checked(id);
        for (std::size_t i = 0; i < FieldLists.size(); ++i)
            m_itemIndex[i] = model.ItemIndex(FieldLists[i]);
    }

    void operator()(ControlId control) {
        // The field lists: their refresh lives with the page, only the handler's name is logged here.
        for (std::size_t i = 0; i < FieldLists.size(); ++i) {
            if (control == FieldLists[i] && m_itemIndex[i] != m_model.ItemIndex(control)) {
                m_itemIndex[i] = m_model.ItemIndex(control);
                DebugWrite(NameOf(control) + "Change();");
                return;
            }
        }
        bool& known = m_checked[IndexOf(control)];
        if (known == m_model.Checked(control))
            return;
        known = m_model.Checked(control);
        if (control == C::CheckBox_EOF) {
            ApplyPageRules(m_model);
            if (const auto refused = ExitEofField(m_model))
                m_model.Tell({SettingsNotice::Severity::Error, "", *refused});
            return;
        }
        const std::string handler = HandlerName(m_model, control);
        if (handler.empty())
            return;
        DebugWrite(handler + "();");
        ApplyPageRules(m_model);
    }

private:
    SettingsModel& m_model;
    std::array<bool, ControlCount> m_checked{};
    std::array<int, FieldLists.size()> m_itemIndex{};
};

} // namespace

void ApplyPageRules(SettingsModel& model) {
    ApplyPageVisibility(model);
    ApplyEnabledStates(model);
}

void InstallPageRules(SettingsModel& model) {
    // Shared, as the model calls copies of its listeners.
    auto listener = std::make_shared<PageRulesListener>(model);
    model.AddChangeHandler([listener](ControlId control) { (*listener)(control); });
    ApplyPageRules(model);
}

std::optional<std::string> ExitEofField(SettingsModel& model) {
    if (IsHexDigits(model.Text(C::Edit_EOF)))
        return std::nullopt;
    model.SetText(C::Edit_EOF, "1A");
    return EofFormatMessage;
}

} // namespace tp
