#include "link/SerialPortLookup.h"

#include "settings/DebugLog.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace tp {

void WarnAboutPortLinks(const SerialPortLinks& links) {
    static std::atomic<bool> warned = false;
    if (!links.Warning || warned.exchange(true))
        return;
    // Named after the program, as its other messages are: "tallyport-cli: warning: ...".
    std::fprintf(stderr, "%s: warning: %s\n", program_invocation_short_name, links.Warning->c_str());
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
