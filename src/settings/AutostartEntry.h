#pragma once

#include <optional>
#include <string>

namespace tp {

// The desktop entry that the session starts at logon, as first written.
std::string AutostartEntryText(const std::string& programPath);

// The entry the user already has, brought up to date: only the keys the program owns (Exec, TryExec)
// change; the desktop's off switches (Hidden=true, X-GNOME-Autostart-enabled=false), comments and every
// other key stay as they are. Nothing when the entry needs no change.
std::optional<std::string> UpdatedAutostartEntry(const std::string& existing, const std::string& programPath);

} // namespace tp
