#pragma once

namespace tp::cli {

// Warns on standard error and in the debug log when keystrokes typed through X would miss the Wayland
// applications of this session.
void WarnOfWaylandSession();

} // namespace tp::cli
