#pragma once

#include <cstdint>
#include <functional>

namespace tp {

// Milliseconds from a monotonic clock. Every deadline of the program is measured with it, so a test
// can replace the clock and run a 1,000,000 ms wait without waiting.
std::uint64_t TickCount();

using TickFunction = std::function<std::uint64_t()>;

// Replaces the clock; an empty function restores the real one.
void SetTickSource(TickFunction source);

} // namespace tp
