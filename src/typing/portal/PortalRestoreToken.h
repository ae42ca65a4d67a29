#pragma once

#include <string>

namespace tp {

// The token with which the desktop portal restores the user's consent to remote keyboard access without
// asking again. Kept in the settings store, in a key of its own below the settings: an options file,
// written from the settings key alone, never carries it to another machine or user.
std::string ReadPortalRestoreToken();
void SavePortalRestoreToken(const std::string& token);

} // namespace tp
