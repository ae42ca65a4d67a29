#pragma once

#include "settings/AutostartEntry.h"

#include <string>
#include <vector>

namespace tp {

// The store key whose value starts the program at logon, and that value's name.
inline constexpr const char* AutostartKeyPath = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* AutostartValueName = "Tallyport";

// The desktop program: this executable when it is the desktop program, else "tallyport" beside it.
std::string DesktopProgramPath();

// The autostart value's text: the quoted program path followed by the quoted word STARTUP.
std::string AutostartCommand(const std::string& programPath);

// $XDG_CONFIG_HOME/autostart/tallyport.desktop (default ~/.config/autostart/...).
std::string AutostartEntryPath();

// Writes the autostart value into the store and the desktop entry beside it; false when either failed.
bool WriteAutostart(const std::string& programPath);

// Whether the autostart value is stored: only the desktop program writes it, at its installation run, so
// settings without it were stored by another program (the command line) on a home not yet installed.
bool AutostartInstalled();

// Deletes the autostart value and the desktop entry, then looks again: what is still there, one description
// each; empty when both are gone.
std::vector<std::string> RemoveAutostart();

// Identity and state of a file: any save by rename or any edit changes it. Zero when the file is missing.
struct FileStamp {
    unsigned long long Device = 0, Inode = 0, Size = 0, ModifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

} // namespace tp
