#include "platform/SerialPortPath.h"

#include <cstdlib>

namespace tp {
namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

fs::path configHome() {
    const std::string xdg = environment("XDG_CONFIG_HOME");
    if (!xdg.empty())
        return xdg;
    return fs::path(environment("HOME")) / ".config";
}

} // namespace

// Where a chain of links ends, also when its last target is missing.
std::string FollowLinks(const std::string& path) {
    fs::path current = path;
    std::error_code error;
    for (int hop = 0; hop < 16 && fs::is_symlink(current, error); ++hop) {
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return fs::weakly_canonical(current, error).string();
}

SerialPortLinks SerialPortLinkFolder() {
    SerialPortLinks links;
    const std::string ports = environment("TALLYPORT_PORTS");
    std::error_code error;
    if (!ports.empty() && fs::is_directory(ports, error)) {
        links.Folder = ports;
        links.Exclusive = true;
        return links;
    }
    if (!ports.empty())
        links.Warning = "TALLYPORT_PORTS=" + ports + " is not a folder; using the PC's own serial ports";
    links.Folder = configHome() / "tallyport" / "ports";
    return links;
}

std::vector<SerialPortLocation> LocateSerialPorts(const SerialPortLinks& links, const fs::path& root) {
    std::vector<SerialPortLocation> ports(9);
    std::vector<SerialDeviceEntry> devices;
    if (!links.Exclusive)
        devices = DiscoverSerialDevices(root);
    for (std::size_t index = 0; index < ports.size(); ++index) {
        const fs::path link = links.Folder / ("COM" + std::to_string(index + 1));
        std::error_code error;
        // A dangling link still holds the name: opening it says the device is missing.
        if (fs::exists(fs::symlink_status(link, error))) {
            ports[index] = {SerialPortLocation::Source::Link, link.string(), {}};
        } else if (index < devices.size()) {
            ports[index] = {SerialPortLocation::Source::Device, devices[index].Path, devices[index]};
        }
    }
    return ports;
}

std::string LinkSerialPort(const SerialPortLinks& links, int port, const std::string& device) {
    std::error_code error;
    fs::create_directories(links.Folder, error);
    if (error)
        return "cannot create " + links.Folder.string() + ": " + error.message();
    const fs::path link = links.Folder / ("COM" + std::to_string(port));
    const fs::path fresh = links.Folder / (".COM" + std::to_string(port) + ".new");
    fs::remove(fresh, error);
    fs::create_symlink(device, fresh, error);
    if (!error)
        fs::rename(fresh, link, error);
    if (error) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        return "cannot write " + link.string() + ": " + error.message();
    }
    return {};
}

std::string UnlinkSerialPort(const SerialPortLinks& links, int port) {
    const fs::path link = links.Folder / ("COM" + std::to_string(port));
    std::error_code error;
    if (!fs::is_symlink(link, error))
        return link.string() + " is no link";
    fs::remove(link, error);
    return error ? "cannot remove " + link.string() + ": " + error.message() : std::string();
}

} // namespace tp
