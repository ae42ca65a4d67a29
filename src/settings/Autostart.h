#pragma once

#include <string>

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

// The desktop entry that the session starts at logon.
std::string AutostartEntryText(const std::string& programPath);

// Writes the autostart value into the store and the desktop entry beside it; false when either failed.
bool WriteAutostart(const std::string& programPath);

// Deletes the autostart value and the desktop entry; false when either stayed.
bool RemoveAutostart();

// Identity and state of a file: any save by rename or any edit changes it. Zero when the file is missing.
struct FileStamp {
    unsigned long long Device = 0, Inode = 0, Size = 0, ModifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

} // namespace tp
