#pragma once

#include <string>
#include <vector>

namespace tp::app {

// Removes what the installation run left for this user: the autostart value and entry, and the settings
// key. Then looks again, because a removal can fail (a folder or store that cannot be written): what is
// still there, one description each; empty when everything is gone.
std::vector<std::string> RemoveInstallation();

} // namespace tp::app
