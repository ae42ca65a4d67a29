#include "settings/Autostart.h"

#include "platform/Store.h"
#include "settings/DebugLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tp {
namespace {

// Quoting of an Exec argument: inside double quotes, ", `, $ and \ are escaped with a backslash, and a
// literal % is doubled because it would otherwise start a field code. The file's own string escape then
// doubles every backslash once more.
std::string QuoteExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        else if (c == '\\')
            quoted += "\\\\\\";
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

bool WriteFileDurably(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool WriteEntry(const std::string& programPath) {
    const std::string path = AutostartEntryPath();
    const std::string text = AutostartEntryText(programPath);
    std::ifstream existing(path, std::ios::binary);
    if (existing) {
        std::ostringstream current;
        current << existing.rdbuf();
        if (current.str() == text)
            return true;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (!WriteFileDurably(path, text)) {
        DebugWrite("autostart entry not written: " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
            static_cast<unsigned long long>(info.st_size),
            static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ull +
                static_cast<unsigned long long>(info.st_mtim.tv_nsec)};
}

std::string DesktopProgramPath() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "tallyport";
    if (self.filename() == "tallyport")
        return self.string();
    return (self.parent_path() / "tallyport").string();
}

std::string AutostartCommand(const std::string& programPath) {
    return "\"" + programPath + "\" \"STARTUP\"";
}

std::string AutostartEntryPath() {
    return ConfigHome() + "/autostart/tallyport.desktop";
}

std::string AutostartEntryText(const std::string& programPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tallyport\n"
           "Comment=Links R-4020 and R-4080 memory scanners to this computer\n"
           "Exec=" +
           QuoteExecArgument(programPath) +
           " STARTUP\n"
           "Icon=tallyport\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n"
           // Tray programs start after the panel, so their icon has a place to go.
           "X-GNOME-Autostart-Delay=3\n"
           "X-LXQt-Need-Tray=true\n";
}

bool WriteAutostart(const std::string& programPath) {
    // Most writes find the value in place; looking first spares the store's lock and save.
    const std::string command = AutostartCommand(programPath);
    bool ok = false;
    if (auto current = StoreKey::Open(AutostartKeyPath, false))
        ok = current->ReadText(AutostartValueName) == command;
    if (!ok) {
        if (auto key = StoreKey::Open(AutostartKeyPath, true)) {
            key->WriteText(AutostartValueName, command);
            ok = key->Close();
        }
    }
    return WriteEntry(programPath) && ok;
}

bool RemoveAutostart() {
    bool ok = true;
    if (auto key = StoreKey::Open(AutostartKeyPath, true)) {
        key->DeleteValue(AutostartValueName);
        ok = key->Close();
    }
    std::error_code error;
    std::filesystem::remove(AutostartEntryPath(), error);
    return ok && !error;
}

} // namespace tp
