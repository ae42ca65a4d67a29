#include "link/SerialPortLookup.h"

#include "settings/DebugLog.h"

#include <atomic>
#include <cstdio>

namespace tp {

void WarnAboutPortLinks(const SerialPortLinks& links) {
    static std::atomic<bool> warned = false;
    if (!links.Warning || warned.exchange(true))
        return;
    std::fprintf(stderr, "Warning: %s\n", links.Warning->c_str());
    std::fflush(stderr);
    DebugWrite("Warning: " + *links.Warning);
}

std::string LookUpSerialPort(int port) {
    if (port < 1 || port > 9)
        return {};
    const SerialPortLinks links = SerialPortLinkFolder();
    WarnAboutPortLinks(links);
    return LocateSerialPorts(links)[static_cast<std::size_t>(port - 1)].Path;
}

} // namespace tp
