#pragma once

#include "typing/KeyboardBackend.h"

#include <memory>
#include <string>

namespace tp {

// Opens a keyboard back end by the name the command line uses: "x11" types into the focused application
// of $DISPLAY; "print" types nothing and writes each key transition to standard output as a line
// "down VK" or "up VK" (decimal virtual-key code), with the fixed US layout. nullptr, with the reason in
// `error`, when the name is unknown or the display cannot be used.
std::unique_ptr<KeyboardBackend> OpenKeyboardBackend(const std::string& name, std::string& error);

} // namespace tp
