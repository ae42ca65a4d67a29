#pragma once

#include <string>
#include <vector>

namespace tp {

// The state of one control of the settings window, as the headless model holds it.
struct ControlState {
    bool Checked = false;           // check boxes and radio buttons
    std::string Text;               // edit fields
    int ItemIndex = -1;             // combo boxes and page controls; -1 = nothing selected
    std::vector<std::string> Items; // combo boxes and page controls
    bool Enabled = true;
    bool Visible = true;
    std::string Hint; // shown in the status line while the pointer is over the control
};

} // namespace tp
