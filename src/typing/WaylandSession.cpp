#include "typing/WaylandSession.h"

#include <cstdlib>
#include <cstring>

namespace tp {

std::string WaylandSessionWarning(const char* waylandDisplay, const char* sessionType) {
    const bool wayland =
        (waylandDisplay && *waylandDisplay) || (sessionType && std::strcmp(sessionType, "wayland") == 0);
    if (!wayland)
        return {};
    return "This is a Wayland session: keyboard mode types only into X11 applications (those running "
           "through XWayland); Wayland applications receive no keys. To type into every application, log in "
           "to an X11 session (such as \"GNOME on Xorg\").";
}

std::string WaylandSessionWarning() {
    return WaylandSessionWarning(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
}

} // namespace tp
