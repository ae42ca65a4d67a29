#include "platform/SerialDeviceDiscovery.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace tp {
namespace {

namespace fs = std::filesystem;

std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

// Kernel names of the terminals the system console writes to. Opening one would garble the console
// and its line settings would be changed under the kernel's feet.
std::set<std::string> consoleNames(const fs::path& root) {
    std::set<std::string> names;
    std::ifstream active(root / "sys/class/tty/console/active");
    for (std::string name; active >> name;)
        names.insert(name);
    std::ifstream consoles(root / "proc/consoles");
    for (std::string line; std::getline(consoles, line);) {
        std::istringstream words(line);
        if (std::string name; words >> name)
            names.insert(name);
    }
    return names;
}

// Where a link inside the tree points, kept inside the tree: an absolute target is read from `root`.
fs::path linkTarget(const fs::path& root, const fs::path& link) {
    std::error_code error;
    const fs::path target = fs::read_symlink(link, error);
    if (error)
        return {};
    if (target.is_absolute())
        return (root / target.relative_path()).lexically_normal();
    return (link.parent_path() / target).lexically_normal();
}

// "ttyUSB10" sorts after "ttyUSB2".
bool kernelNameLess(const std::string& a, const std::string& b) {
    const auto split = [](const std::string& name) {
        auto digits = name.find_last_not_of("0123456789") + 1;
        const std::string number = name.substr(digits);
        return std::pair{name.substr(0, digits), number.empty() ? -1L : std::stol(number)};
    };
    return split(a) < split(b);
}

std::vector<std::string> sortedNames(const fs::path& folder, const auto& wanted) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (wanted(name))
            names.push_back(name);
    }
    return names;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool isTtySName(const std::string& name) {
    return name.size() > 4 && startsWith(name, "ttyS") &&
           std::all_of(name.begin() + 4, name.end(), [](char c) { return std::isdigit(c) != 0; });
}

// Maker and product as the USB device states them: its sysfs folder lies a few levels above the tty's
// own device folder (interface, then device).
std::string usbProductName(const fs::path& root, const std::string& kernelName) {
    std::error_code error;
    fs::path folder = fs::canonical(root / "sys/class/tty" / kernelName / "device", error);
    if (error)
        return {};
    for (int level = 0; level < 4 && folder.has_relative_path(); ++level, folder = folder.parent_path()) {
        const std::string product = firstLine(folder / "product");
        if (product.empty())
            continue;
        const std::string maker = firstLine(folder / "manufacturer");
        return maker.empty() || startsWith(product, maker) ? product : maker + " " + product;
    }
    return {};
}

// "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0" reads "FTDI FT232R USB UART A50285BI".
std::string nameFromById(std::string name) {
    if (startsWith(name, "usb-"))
        name.erase(0, 4);
    for (const char* suffix : {"-port", "-if"}) {
        const auto at = name.rfind(suffix);
        if (at != std::string::npos && at > 0)
            name.erase(at);
    }
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// A ttyS the kernel registers for every possible on-board port; only those with a UART behind them
// (a device, and a port type other than 0 = unknown) can carry a line.
bool hasUart(const fs::path& root, const std::string& name) {
    const fs::path tty = root / "sys/class/tty" / name;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(tty / "device", error)))
        return false;
    const std::string type = firstLine(tty / "type");
    return type.empty() || type.find_first_not_of('0') != std::string::npos;
}

} // namespace

std::vector<SerialDeviceEntry> DiscoverSerialDevices(const fs::path& root) {
    const std::set<std::string> consoles = consoleNames(root);
    std::set<std::string> taken = consoles;
    std::vector<SerialDeviceEntry> devices;
    std::error_code error;

    const fs::path byId = root / "dev/serial/by-id";
    std::vector<std::string> links = sortedNames(byId, [](const std::string&) { return true; });
    std::sort(links.begin(), links.end());
    for (const std::string& link : links) {
        const fs::path target = linkTarget(root, byId / link);
        const std::string kernelName = target.filename().string();
        if (target.empty() || !fs::exists(target, error) || taken.count(kernelName) != 0)
            continue;
        taken.insert(kernelName);
        std::string adapter = usbProductName(root, kernelName);
        devices.push_back({(byId / link).string(), target.string(),
                           adapter.empty() ? nameFromById(link) : std::move(adapter)});
    }

    // USB devices without a by-id name (no udev, as in some containers) still count, after the named.
    std::vector<std::string> usb = sortedNames(root / "dev", [&](const std::string& name) {
        return (startsWith(name, "ttyUSB") || startsWith(name, "ttyACM")) && taken.count(name) == 0;
    });
    std::sort(usb.begin(), usb.end(), kernelNameLess);
    for (const std::string& name : usb)
        devices.push_back(
            {(root / "dev" / name).string(), (root / "dev" / name).string(), usbProductName(root, name)});

    std::vector<std::string> onBoard = sortedNames(root / "sys/class/tty", [&](const std::string& name) {
        return isTtySName(name) && consoles.count(name) == 0 && hasUart(root, name) &&
               fs::exists(root / "dev" / name, error);
    });
    std::sort(onBoard.begin(), onBoard.end(), kernelNameLess);
    for (const std::string& name : onBoard)
        devices.push_back({(root / "dev" / name).string(), (root / "dev" / name).string(), {}});
    return devices;
}

} // namespace tp
