#include "settings/WindowControls.h"

#include "common/ScannerModel.h"
#include "settings/ControlGroups.h"

namespace tp {
namespace {

ControlState hidden() {
    ControlState state;
    state.Visible = false;
    return state;
}

ControlState disabled() {
    ControlState state;
    state.Enabled = false;
    return state;
}

std::vector<std::pair<ControlId, ControlState>> build() {
    using C = ControlId;
    std::vector<std::pair<ControlId, ControlState>> controls;
    ControlState modelList;
    modelList.Items.assign(std::begin(ScannerModelListItems), std::end(ScannerModelListItems));
    modelList.ItemIndex = 0;
    controls.emplace_back(C::ComboBox_ScannerModel, modelList);
    controls.emplace_back(C::Label_PortStatus, hidden()); // until the first port activation
    controls.emplace_back(C::Button2, hidden());          // "DEBUG QUIT", shown in debug mode only
    for (const ControlId plain :
         {C::Button_CheckPorts, C::Memo_Data, C::Label_Status, C::PageControl_Configuration})
        controls.emplace_back(plain, ControlState{});
    for (const ControlId page : {C::TabSheet_Setup, C::TabSheet_Download, C::TabSheet_Keyboard,
                                 C::TabSheet_Configuration, C::TabSheet_General, C::TabSheet_Fields})
        controls.emplace_back(page, ControlState{});
    // The R-4020 page for that model only; ISBN and ISSN while their conversion is on.
    for (const SymbologyControls& symbology : SymbologyPages) {
        const bool bookNumber = symbology.Page == C::TabSheet_ISBN || symbology.Page == C::TabSheet_ISSN;
        controls.emplace_back(symbology.Page, bookNumber ? hidden() : ControlState{});
    }
    controls.emplace_back(C::TabSheet_R4020, hidden());
    for (const ControlId button : ScannerCommandButtons)
        controls.emplace_back(button, disabled());
    return controls;
}

} // namespace

const std::vector<std::pair<ControlId, ControlState>>& WindowControls() {
    static const auto controls = build();
    return controls;
}

} // namespace tp
