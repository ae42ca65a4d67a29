#pragma once

#include <string>

namespace tp {

// XTEST keys reach only X11 clients, so in a Wayland session whose compositor offers no virtual keyboard
// keyboard mode would type into nothing for most applications without anyone noticing. The text a user
// should see when keyboard mode starts with the back end in force (Keyboard()): what works in such a
// session, or that nothing does; empty when keys reach every application. Read from $WAYLAND_DISPLAY and
// $XDG_SESSION_TYPE.
std::string WaylandSessionWarning();

// The same for the given values of those variables (nullptr when unset).
std::string WaylandSessionWarning(const char* waylandDisplay, const char* sessionType);

} // namespace tp
