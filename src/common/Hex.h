#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

// The value of the hexadecimal digit C (either case), or -1 when C is none.
int HexDigitValue(char c);

// True when TEXT is not empty and holds hexadecimal digits only.
bool IsHexDigits(std::string_view text);

// BYTE as two upper-case hexadecimal digits.
std::string HexPair(std::uint8_t byte);

// BYTES as upper-case digit pairs with one space between them.
std::string HexBytes(std::string_view bytes);

// The bytes that DIGITS spells out, two digits a byte and no separators; nothing when a character is no
// hexadecimal digit or the count of digits is odd.
std::optional<std::string> BytesFromHex(std::string_view digits);

} // namespace tp
