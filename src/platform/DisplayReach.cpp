#include "platform/DisplayReach.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>

namespace tp {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool waylandReachable(const std::string& display) {
    const std::string path =
        display.starts_with('/') ? display : environment("XDG_RUNTIME_DIR") + "/" + display;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool x11Reachable(const std::string& display) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    XCloseDisplay(connection);
    return true;
}

} // namespace

std::string DisplayUnreachableReason() {
    const std::string platform = environment("QT_QPA_PLATFORM");
    // A platform chosen on purpose (offscreen, vnc, ...) is the user's business.
    if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland"))
        return {};
    const std::string wayland = environment("WAYLAND_DISPLAY");
    const std::string x11 = environment("DISPLAY");
    if (!wayland.empty() && waylandReachable(wayland))
        return {};
    if (!x11.empty() && x11Reachable(x11))
        return {};
    if (wayland.empty() && x11.empty())
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set. tallyport is the desktop program; "
               "start it in a desktop session, or use tallyport-cli, which needs no display.";
    std::string reason = "no display: cannot connect to";
    if (!wayland.empty())
        reason += " the Wayland display " + wayland;
    if (!wayland.empty() && !x11.empty())
        reason += " nor to";
    if (!x11.empty())
        reason += " the X display " + x11;
    return reason + ".";
}

} // namespace tp
