#include "typing/WaylandSession.h"

#include "typing/KeyboardBackend.h"

#include <cstdlib>
#include <cstring>

namespace tp {

std::string WaylandSessionWarning(const char* waylandDisplay, const char* sessionType) {
    const bool wayland =
        (waylandDisplay && *waylandDisplay) || (sessionType && std::strcmp(sessionType, "wayland") == 0);
    if (!wayland)
        return {};
    return "This is a Wayland session whose compositor offers no virtual keyboard and whose desktop portal "
           "offers no remote desktop: keyboard mode types only into X11 applications (those running through "
           "XWayland); Wayland applications receive no keys. To "
           "type into every application, log in to an X11 session (such as \"GNOME on Xorg\") or to a "
           "desktop with a virtual keyboard (sway, labwc, Hyprland, river, wayfire).";
}

std::string WaylandSessionWarning() {
    const std::string backend = Keyboard().Name();
    if (backend == "none")
        return "Keyboard mode cannot type: there is no X display, no Wayland compositor with a virtual "
               "keyboard and no desktop portal that grants one.";
    if (backend != "x11")
        return {};
    return WaylandSessionWarning(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
}

} // namespace tp
