#pragma once

#include "typing/KeyboardBackend.h"

#include <memory>
#include <string>

namespace tp {

// Opens a keyboard back end by the name the command line uses: "wayland" types into native Wayland
// applications through the compositor's virtual keyboard; "portal" through the desktop portal's remote
// desktop (GNOME, KDE; the user consents); "x11" into the focused application of $DISPLAY (under Wayland:
// the XWayland ones); "auto" the first of these three the session offers; "print" types
// nothing and writes each key transition to standard output as a line "down VK" or "up VK" (decimal
// virtual-key code), with the fixed US layout. nullptr, with the reason in `error`, when the name is
// unknown or no back end can be used.
std::unique_ptr<KeyboardBackend> OpenKeyboardBackend(const std::string& name, std::string& error);

// The names OpenKeyboardBackend knows, for messages: "auto, x11, wayland, portal or print".
const char* KeyboardBackendNames();
bool IsKeyboardBackendName(const std::string& name);

// What a back end of that name (KeyboardBackend::Name()) types through, as the user is told:
// "X11", "the Wayland virtual keyboard", "the desktop portal"...
std::string KeyboardBackendTitle(const std::string& name);

} // namespace tp
