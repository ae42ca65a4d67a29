#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tp {

// One serial device the PC really has.
struct SerialDeviceEntry {
    std::string Path;        // what is opened: the /dev/serial/by-id link of a USB adapter, else the device
    std::string Device;      // the kernel's device file, e.g. /dev/ttyUSB0
    std::string AdapterName; // USB adapters: maker and product; empty for on-board ports
};

// The serial devices below `root` ("/" on a real system; tests point it at a small tree) in the order
// COM1, COM2, ... take them: USB adapters by their stable /dev/serial/by-id names, then USB devices that
// have no such name, then on-board ttyS ports that have a UART behind them. The system console and
// ports without hardware are left out, so an unassigned COMn never reaches them. Every path returned
// starts with `root`.
std::vector<SerialDeviceEntry> DiscoverSerialDevices(const std::filesystem::path& root = "/");

} // namespace tp
