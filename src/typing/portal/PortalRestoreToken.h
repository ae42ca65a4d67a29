#pragma once

#include <string>

namespace tp {

// The token with which the desktop portal restores the user's consent to remote keyboard access without
// asking again. Kept in the program's state folder, readable by the user only (it grants access).
std::string ReadPortalRestoreToken();
void SavePortalRestoreToken(const std::string& token);

} // namespace tp
