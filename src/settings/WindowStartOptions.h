#pragma once

#include "settings/Options.h"

namespace tp {

// The settings record as it stands once the controls, left at their initial states, have been taken
// into it: what formatting uses when no setting is stored.
OptionsRecord WindowStartOptions();

} // namespace tp
