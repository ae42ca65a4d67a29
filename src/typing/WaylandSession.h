#pragma once

#include <string>

namespace tp {

// XTEST keys reach only X11 clients, so in a Wayland session keyboard mode would type into nothing for
// most applications without anyone noticing. The text a user should see when keyboard mode starts in
// such a session, naming what works; empty in an X11 session. Read from $WAYLAND_DISPLAY and
// $XDG_SESSION_TYPE.
std::string WaylandSessionWarning();

// The same for the given values of those variables (nullptr when unset).
std::string WaylandSessionWarning(const char* waylandDisplay, const char* sessionType);

} // namespace tp
