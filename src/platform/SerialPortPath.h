#pragma once

#include "platform/SerialDeviceDiscovery.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tp {

// The folder of the COMn links.
struct SerialPortLinks {
    std::filesystem::path Folder;
    // $TALLYPORT_PORTS names the folder: its links are the only ports, so a test never reaches a real
    // device. Otherwise the folder is $XDG_CONFIG_HOME/tallyport/ports and a COMn without a link there
    // stands for the n-th device the PC has.
    bool Exclusive = false;
    // Set when $TALLYPORT_PORTS is set but names no folder: a typo there must not silently reach real
    // hardware.
    std::optional<std::string> Warning;
};
SerialPortLinks SerialPortLinkFolder();

// What COMn stands for.
struct SerialPortLocation {
    enum class Source { Link, Device, None };
    Source From = Source::None;
    std::string Path;         // what opening the port opens; empty when nothing stands for it
    SerialDeviceEntry Device; // the discovered device (Source::Device)
};

// COM1..COM9 in order: the link in the ports folder where there is one, else (unless the folder is
// exclusive) the n-th device that discovery below `root` finds.
std::vector<SerialPortLocation> LocateSerialPorts(const SerialPortLinks& links,
                                                  const std::filesystem::path& root = "/");

// Where a chain of links ends, also when its last target is missing.
std::string FollowLinks(const std::string& path);

// Makes COMn (1..9) stand for `device` by a link in the links folder, replacing an earlier one in one
// step; an error text, or empty on success.
std::string LinkSerialPort(const SerialPortLinks& links, int port, const std::string& device);
// Removes the link of COMn; an error text, or empty on success.
std::string UnlinkSerialPort(const SerialPortLinks& links, int port);

} // namespace tp
