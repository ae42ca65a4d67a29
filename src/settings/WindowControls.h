#pragma once

#include "settings/ControlId.h"
#include "settings/ControlState.h"

#include <utility>
#include <vector>

namespace tp {

// The controls of the main window that hold no setting but whose state the window's logic decides or
// whose widget it fills: the pages, the command buttons, the port label, the model list, the data display
// and the status line. One list, with the state each starts in; with the settings table's controls it
// makes every control id one control of the settings model.
const std::vector<std::pair<ControlId, ControlState>>& WindowControls();

} // namespace tp
