#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

namespace tp {

// The 16-byte array that carries a command's data: the configuration block for 'C' and 'S', the
// user ID for 'U', the clock text and flags for 'T'.
using CommandArray = std::array<std::uint8_t, 16>;

// What the scanner reports in its answer to 'S'.
struct ScannerReadback {
    CommandArray Config{};
    std::string SerialNumber; // every ';' already replaced by 'K'
    std::string UserID;
    std::string Firmware;
    std::array<std::uint8_t, 36> Info{}; // the joined values, as the configuration code reads them
};

// Length STX..ETX of the scanner's answer to 'S'.
inline constexpr std::size_t ReadbackBlockLength = 75;

// Each data byte goes out as two bytes: its high nibble, then its low nibble.
std::vector<std::uint8_t> SplitNibbles(std::span<const std::uint8_t> data);

// Number of array bytes command `letter` sends ('C' 16, 'U' 8, 'T' 15, others none).
std::size_t CommandDataLength(char letter);

// Decodes an 'S' answer block of ReadbackBlockLength bytes: values are built from byte pairs starting
// at offset 2 as first * 16 + second.
ScannerReadback DecodeReadback(std::span<const std::uint8_t> block);

// The scanner's clock text "mmddyyhhnnss" for a local time.
std::string ClockText(const std::tm& local);

} // namespace tp
