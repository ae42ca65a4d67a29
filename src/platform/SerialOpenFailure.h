#pragma once

#include <string>

namespace tp {

// Why a serial device did not open, with the facts a user needs to put it right.
struct SerialOpenFailure {
    enum class Reason {
        None,
        NoPort,        // nothing stands for the port name
        NoPermission,  // the device's mode keeps this user out
        InUse,         // another program holds it
        SystemConsole, // the kernel writes its console there
        NoDevice,      // missing: a dangling link, an unplugged adapter, a port without hardware
        NotSerial,     // opens, but is no terminal
        Other,
    };
    Reason Why = Reason::None;
    int Error = 0;      // the errno code
    std::string Path;   // what was opened
    std::string Device; // where Path's links lead; equal to Path when it is no link
    bool Dangling = false;
    // NoPermission: the group that owns the device when its members may read and write it, and
    // whether this process already has it (then logging in again will not help).
    std::string Group;
    bool HasGroup = false;
    std::string Owner;
    std::string User;
};

// The failure of opening `path` with `error`, described from what the file system says of it now.
SerialOpenFailure DescribeOpenFailure(const std::string& path, int error);

} // namespace tp
