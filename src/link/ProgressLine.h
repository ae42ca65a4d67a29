#pragma once

#include <cstdint>
#include <string>

namespace tp {

// The progress of a download as one terminal line: "42% complete  1234 bytes  228 B/s  0:51 left".
// `bytes` is what has arrived, `elapsedMs` how long the data has been flowing; rate and time left are
// left out while there is too little to tell them from, the byte count while nothing has arrived.
std::string ProgressLineText(unsigned percent, std::uint32_t bytes, std::uint32_t bytesAtStart,
                             std::uint64_t elapsedMs);

} // namespace tp
