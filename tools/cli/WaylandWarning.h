#pragma once

namespace tp {
class KeyboardBackend;
}

namespace tp::cli {

// Warns on standard error and in the debug log when `keyboard` types through X in a Wayland session,
// where its keys miss the Wayland applications.
void WarnOfWaylandSession(const KeyboardBackend& keyboard);

} // namespace tp::cli
