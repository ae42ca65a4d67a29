#include "settings/Autostart.h"

#include "platform/Store.h"
#include "platform/StoreFile.h"
#include "settings/AutostartEntry.h"
#include "settings/DebugLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tp {
namespace {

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
    std::optional<std::string> text = AutostartEntryText(programPath);
    if (std::ifstream existing(path, std::ios::binary); existing) {
        // The user's copy: the desktop may have switched it off, and that choice stays.
        std::ostringstream current;
        current << existing.rdbuf();
        text = UpdatedAutostartEntry(current.str(), programPath);
        if (!text)
            return true;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (!WriteFileDurably(path, *text)) {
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

bool AutostartInstalled() {
    const auto key = StoreKey::Open(AutostartKeyPath, false);
    return key && key->HasValue(AutostartValueName);
}

std::vector<std::string> RemoveAutostart() {
    if (auto key = StoreKey::Open(AutostartKeyPath, false); key && key->HasValue(AutostartValueName)) {
        if (auto writable = StoreKey::Open(AutostartKeyPath, true)) {
            writable->DeleteValue(AutostartValueName);
            writable->Close();
        }
    }
    const std::string entry = AutostartEntryPath();
    std::error_code error;
    std::filesystem::remove(entry, error);
    // What counts is what is there afterwards, not what the calls reported.
    std::vector<std::string> left;
    if (auto key = StoreKey::Open(AutostartKeyPath, false); key && key->HasValue(AutostartValueName))
        left.push_back("the autostart value in " + StoreFile::DefaultPath());
    if (std::filesystem::exists(std::filesystem::symlink_status(entry, error)))
        left.push_back("the autostart entry " + entry);
    return left;
}

} // namespace tp
