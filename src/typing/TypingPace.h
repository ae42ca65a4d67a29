#pragma once

#include "typing/WaylandClientBacklog.h"

#include <cstddef>
#include <functional>

namespace tp {

// Keeps a long line from outrunning the Wayland application it goes to, which the compositor would then
// disconnect, losing the rest of the line. Lines of scan size go at full speed; in longer ones, typing
// waits now and then until the applications have read what the compositor passed on.
class TypingPace {
public:
    // `delivered` returns once the compositor has handled every key sent so far.
    explicit TypingPace(std::function<void()> delivered);

    void BeginLine();
    // After each character or key of a line.
    void Typed();

private:
    std::function<void()> m_delivered;
    WaylandClientBacklog m_backlog;
    std::size_t m_typed = 0;
};

} // namespace tp
