#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tp {

// The scanner's download header block: STX, number 01, 8 serial-number characters, 8 user-ID
// characters, 4 length digits, ETX (23 bytes; the check byte may follow).
inline constexpr std::size_t DownloadHeaderLength = 23;

struct DownloadHeader {
    std::string SerialNumber;
    std::string UserID;
    std::uint16_t ExpectedLength = 0;
};

// The record byte count from the four length digits d18..d21 (one nibble each): the low byte's
// digits come first, so the count is d20 d21 d18 d19 in hexadecimal.
std::uint16_t HeaderExpectedLength(std::uint8_t d18, std::uint8_t d19, std::uint8_t d20, std::uint8_t d21);

// Reads the fields of a header block; `block` holds at least DownloadHeaderLength bytes.
DownloadHeader ParseDownloadHeader(std::span<const std::uint8_t> block);

} // namespace tp
