#include "link/DownloadHeader.h"

namespace tp {

std::uint16_t HeaderExpectedLength(std::uint8_t d18, std::uint8_t d19, std::uint8_t d20, std::uint8_t d21) {
    // Each digit is meant to be a nibble; the arithmetic is kept to 16 bits as the count is.
    return static_cast<std::uint16_t>(d20 * 4096 + d21 * 256 + d18 * 16 + d19);
}

DownloadHeader ParseDownloadHeader(std::span<const std::uint8_t> block) {
    DownloadHeader header;
    header.SerialNumber.assign(block.begin() + 2, block.begin() + 10);
    header.UserID.assign(block.begin() + 10, block.begin() + 18);
    header.ExpectedLength = HeaderExpectedLength(block[18], block[19], block[20], block[21]);
    return header;
}

} // namespace tp
