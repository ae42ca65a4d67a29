#include "settings/WindowControls.h"

#include "common/ScannerModel.h"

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

std::vector<std::pair<std::string, ControlState>> build() {
    std::vector<std::pair<std::string, ControlState>> controls;
    ControlState modelList;
    modelList.Items.assign(std::begin(ScannerModelListItems), std::end(ScannerModelListItems));
    modelList.ItemIndex = 0;
    controls.emplace_back("ComboBox_ScannerModel", modelList);
    controls.emplace_back("StringGrid_KeyMap", ControlState{});
    controls.emplace_back("Label_PortStatus", hidden()); // until the first port activation
    controls.emplace_back("Button2", hidden());          // "DEBUG QUIT", shown in debug mode only
    for (const char* page : {"Setup", "Download", "Keyboard", "Configuration", "General", "Fields", "Code128",
                             "Code39", "Code93", "Codabar", "ITF", "UPCA", "UPCE", "EAN13", "EAN8"})
        controls.emplace_back(std::string("TabSheet_") + page, ControlState{});
    // The R-4020 page for that model only; ISBN and ISSN while their conversion is on.
    for (const char* page : {"R4020", "ISBN", "ISSN"})
        controls.emplace_back(std::string("TabSheet_") + page, hidden());
    for (const char* button : ScannerCommandButtons)
        controls.emplace_back(button, disabled());
    return controls;
}

} // namespace

const std::vector<std::pair<std::string, ControlState>>& WindowControls() {
    static const auto controls = build();
    return controls;
}

} // namespace tp
