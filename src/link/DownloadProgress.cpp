#include "link/DownloadProgress.h"

namespace tp {

std::uint8_t ProgressPercent(std::uint32_t dataLen, std::uint16_t expectedLength) {
    if (expectedLength == 0)
        return 100;
    const std::uint64_t scaled = std::uint64_t{dataLen} * 100;
    std::uint64_t percent = scaled / expectedLength;
    const std::uint64_t twiceRemainder = 2 * (scaled % expectedLength);
    if (twiceRemainder > expectedLength || (twiceRemainder == expectedLength && percent % 2 == 1))
        ++percent;
    return static_cast<std::uint8_t>(percent > 100 ? 100 : percent);
}

std::string ProgressTitle(unsigned percent) {
    return std::to_string(percent) + "% complete";
}

} // namespace tp
