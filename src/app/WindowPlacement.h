#pragma once

#include <vector>

namespace tp::app {

struct ScreenRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Where a window of `window`'s size goes when its stored top-left corner is `window`'s: unchanged while
// its title bar lies on one of `screens` (their usable areas), else moved wholly onto the screen nearest
// to it, so that a position stored with a screen since unplugged never hides the window.
ScreenRect KeptOnScreen(const ScreenRect& window, const std::vector<ScreenRect>& screens);

} // namespace tp::app
