#pragma once

#include "settings/Options.h"

namespace tp {

// The settings record as it stands once the window's controls, left at their initial states, have
// been taken into it: what formatting uses when no setting is stored. The settings model, built
// from the same control defaults, supersedes this where it is available.
OptionsRecord WindowStartOptions();

} // namespace tp
