#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tp::scanner {

// CRC-16/ARC (reflected polynomial 0xA001, start 0, no final XOR) over the configuration bytes 0..12.
std::uint16_t ConfigCrc(std::string_view bytes);

// The 16-byte configuration a scanner leaves the factory with: default lengths, no check-digit
// calculation, automatic mode detection, all six symbologies on, CRC in bytes 14 (high) and 15 (low).
std::string FactoryConfigBlock();

// Writes the CRC of bytes 0..12 into bytes 14 and 15 of a 16-byte block.
void SealConfigBlock(std::string& block);

// True when bytes 14 and 15 hold the CRC of bytes 0..12.
bool ConfigBlockSealed(std::string_view block);

} // namespace tp::scanner
