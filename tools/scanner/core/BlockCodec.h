#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tp::scanner {

inline constexpr unsigned char Stx = 0x82;
inline constexpr unsigned char Etx = 0x83;
inline constexpr unsigned char Eot = 0x04;
inline constexpr unsigned char Ack = 0x06;
inline constexpr unsigned char Nak = 0x15;
inline constexpr unsigned char WakeByte = 0x55;
// The longest block from start byte through end byte; the check byte follows it.
inline constexpr std::size_t MaxBlockLength = 130;
inline constexpr std::size_t MaxPayload = MaxBlockLength - 3;

// XOR of every byte, so that a block followed by this byte XORs to zero.
unsigned char BlockCheck(std::string_view bytes);

// STX, number, payload, ETX and the check byte, as they go on the line.
std::string EncodeBlock(unsigned char number, std::string_view payload);

// Each byte v becomes the two bytes v >> 4 and v & 0x0F, as command data travel.
std::string ToNibbles(std::string_view bytes);

// The reverse of ToNibbles; false when the length is odd or a byte is above 15.
bool FromNibbles(std::string_view nibbles, std::string& bytes);

} // namespace tp::scanner
