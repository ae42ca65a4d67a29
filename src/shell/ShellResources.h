#pragma once

namespace tp::shell {

// Registers the window's pictures (icons, model pictures); called before the first window is built.
void InitResources();

} // namespace tp::shell
