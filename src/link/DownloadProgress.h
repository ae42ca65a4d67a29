#pragma once

#include <cstdint>
#include <string>

namespace tp {

// Percentage of the announced record bytes received so far: 100 when nothing was announced, else
// dataLen * 100 / expectedLength rounded to the nearest integer, halves to even. A scanner may send
// more than it announced; the figure then stays at 100 rather than running past it.
std::uint8_t ProgressPercent(std::uint32_t dataLen, std::uint16_t expectedLength);

// "<percent>% complete", the title above the progress bar.
std::string ProgressTitle(unsigned percent);

} // namespace tp
