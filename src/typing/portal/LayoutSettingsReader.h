#pragma once

#include "typing/portal/UserLayoutChoice.h"

namespace tp {

// Reads what decides the user's layout from this session: the environment, the running desktop's settings
// (GNOME's through the `gsettings` command, KDE's kxkbrc) and the console's layout file.
LayoutSettings ReadLayoutSettings();

} // namespace tp
