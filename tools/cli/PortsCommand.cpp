#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "PortChoice.h"
#include "link/ConnMessages.h"
#include "link/SerialPortLookup.h"
#include "platform/SerialDevice.h"
#include "platform/SerialPortPath.h"

#include <cstdio>
#include <filesystem>

namespace tp::cli {
namespace {

namespace fs = std::filesystem;

// The discovered device a path leads to, for the adapter's name of a linked port.
const SerialDeviceEntry* deviceBehind(const std::vector<SerialDeviceEntry>& devices,
                                      const std::string& path) {
    std::error_code error;
    const fs::path target = fs::weakly_canonical(path, error);
    for (const SerialDeviceEntry& device : devices)
        if (fs::weakly_canonical(device.Device, error) == target)
            return &device;
    return nullptr;
}

void printPort(int port, const SerialPortLocation& location, const std::vector<SerialDeviceEntry>& devices) {
    std::string device = location.Device.Device;
    std::string adapter = location.Device.AdapterName;
    std::string via;
    if (location.From == SerialPortLocation::Source::Link) {
        via = "link " + location.Path;
        device = FollowLinks(location.Path);
        if (const SerialDeviceEntry* found = deviceBehind(devices, location.Path))
            adapter = found->AdapterName;
    } else if (location.Path != device) {
        via = location.Path;
    }
    std::printf("COM%d  %s", port, device.c_str());
    if (!adapter.empty())
        std::printf("  %s", adapter.c_str());
    if (!via.empty())
        std::printf("  (%s)", via.c_str());
    std::printf("\n");

    SerialDevice probe;
    if (probe.Open(location.Path) != 0)
        std::printf("      cannot be opened: %s\n", OpenFailureText(port, probe.OpenFailure()).c_str());
}

int listPorts() {
    const SerialPortLinks links = SerialPortLinkFolder();
    WarnAboutPortLinks(links);
    const std::vector<SerialDeviceEntry> devices =
        links.Exclusive ? std::vector<SerialDeviceEntry>() : DiscoverSerialDevices();
    const std::vector<SerialPortLocation> ports = LocateSerialPorts(links);
    bool any = false;
    for (std::size_t index = 0; index < ports.size(); ++index) {
        if (ports[index].From == SerialPortLocation::Source::None)
            continue;
        printPort(static_cast<int>(index) + 1, ports[index], devices);
        any = true;
    }
    if (!any)
        PrintMessage("no serial port found in " + links.Folder.string() + " or on this PC");
    return ExitOk;
}

// A device given by its kernel name is linked through its stable by-id name where it has one, so the
// link survives plugging adapters in a different order.
std::string stableName(const std::string& device) {
    if (const SerialDeviceEntry* found = deviceBehind(DiscoverSerialDevices(), device))
        return found->Path;
    return device;
}

int linkPort(const std::string& name, const std::vector<std::string>& positional) {
    const auto port = ParsePortName(name);
    if (!port)
        return UsageError("--link takes a port name COM1..COM9, not '" + name + "'");
    if (positional.size() != 1)
        return UsageError("--link " + name + " takes one device, e.g. /dev/ttyUSB0");
    std::error_code error;
    const fs::path device = fs::absolute(positional.front(), error);
    if (!fs::is_character_file(device, error)) {
        PrintMessage(device.string() + (fs::exists(device, error) ? " is not a device" : " does not exist"));
        return ExitFailed;
    }
    const SerialPortLinks links = SerialPortLinkFolder();
    WarnAboutPortLinks(links);
    const std::string target = stableName(device.string());
    if (const std::string problem = LinkSerialPort(links, *port, target); !problem.empty()) {
        PrintMessage(problem);
        return ExitFailed;
    }
    std::printf("COM%d -> %s\n", *port, target.c_str());
    return ExitOk;
}

int unlinkPort(const std::string& name) {
    const auto port = ParsePortName(name);
    if (!port)
        return UsageError("--unlink takes a port name COM1..COM9, not '" + name + "'");
    const SerialPortLinks links = SerialPortLinkFolder();
    WarnAboutPortLinks(links);
    if (const std::string problem = UnlinkSerialPort(links, *port); !problem.empty()) {
        PrintMessage(problem);
        return ExitFailed;
    }
    return ExitOk;
}

int runPorts(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"--link", "--unlink"});
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    if (parsed.Has("--link") && parsed.Has("--unlink"))
        return UsageError("choose one of --link and --unlink");
    if (const auto name = parsed.Value("--link"))
        return linkPort(*name, parsed.Positional());
    if (!parsed.Positional().empty())
        return UsageError("ports takes no arguments");
    if (const auto name = parsed.Value("--unlink"))
        return unlinkPort(*name);
    return listPorts();
}

const CommandRegistration registration({
    "ports",
    "[--link COMn DEVICE | --unlink COMn]",
    "list the serial ports, or name a device COMn",
    "Lists the ports COM1..COM9 that stand for a device: the device, a USB adapter's name, the link that "
    "names it, and why it cannot be opened now. COMn is the link COMn in the ports folder "
    "($TALLYPORT_PORTS, else ~/.config/tallyport/ports), else the n-th serial device of the PC: USB "
    "adapters first, then on-board ports.\n\n"
    "--link COMn DEVICE  keep DEVICE on that name (a USB adapter through its stable "
    "/dev/serial/by-id name)\n"
    "--unlink COMn       remove the link",
    runPorts,
});

} // namespace
} // namespace tp::cli
