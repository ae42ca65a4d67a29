#pragma once

#include "settings/ControlState.h"

#include <string>
#include <utility>
#include <vector>

namespace tp {

// The six scanner command buttons, enabled and disabled together.
inline constexpr const char* ScannerCommandButtons[] = {"Button_KBWedge",      "Button_Download",
                                                        "Button_SendUserID",   "Button_SendConfig",
                                                        "Button_R4020SetTime", "Button_ReadConfig"};

// The controls of the main window that hold no setting but whose state the window's logic decides: the
// pages, the command buttons, the port label, the model list, the key map grid. One list, with the state
// each starts in; the settings model holds them beside the settings' own controls.
const std::vector<std::pair<std::string, ControlState>>& WindowControls();

} // namespace tp
