#pragma once

#include <cstdint>
#include <string_view>

namespace tp {

// CRC-16/ARC (reflected polynomial 0xA001, initial 0, no final XOR) of a byte string: the check of the
// scanner's configuration block.
std::uint16_t ConfigCRC(std::string_view bytes);

} // namespace tp
