#include "app/WindowPlacement.h"

#include <algorithm>
#include <limits>

namespace tp::app {
namespace {

// The part of the title bar one must be able to grab to move the window.
constexpr int GrabWidth = 100;
constexpr int GrabHeight = 20;

bool contains(const ScreenRect& screen, int x, int y) {
    return x >= screen.Left && x < screen.Left + screen.Width && y >= screen.Top &&
           y < screen.Top + screen.Height;
}

long long distanceTo(const ScreenRect& screen, int x, int y) {
    const long long dx =
        x < screen.Left ? screen.Left - x : std::max(0, x - (screen.Left + screen.Width - 1));
    const long long dy = y < screen.Top ? screen.Top - y : std::max(0, y - (screen.Top + screen.Height - 1));
    return dx * dx + dy * dy;
}

} // namespace

ScreenRect KeptOnScreen(const ScreenRect& window, const std::vector<ScreenRect>& screens) {
    if (screens.empty())
        return window;
    const int grabX = window.Left + std::min(GrabWidth, window.Width) / 2;
    const int grabY = window.Top + std::min(GrabHeight, window.Height) / 2;
    for (const auto& screen : screens)
        if (contains(screen, grabX, grabY))
            return window;
    const ScreenRect* nearest = &screens.front();
    long long best = std::numeric_limits<long long>::max();
    for (const auto& screen : screens)
        if (const long long distance = distanceTo(screen, grabX, grabY); distance < best) {
            best = distance;
            nearest = &screen;
        }
    ScreenRect placed = window;
    placed.Left = std::clamp(window.Left, nearest->Left,
                             std::max(nearest->Left, nearest->Left + nearest->Width - window.Width));
    placed.Top = std::clamp(window.Top, nearest->Top,
                            std::max(nearest->Top, nearest->Top + nearest->Height - window.Height));
    return placed;
}

} // namespace tp::app
