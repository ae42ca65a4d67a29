#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tp {

// Reads a numeric field the way the length fields do: a whole decimal number, anything else -1.
int FieldNumber(const std::string& text);

// The message shown when a numeric field holds a value outside min..max.
std::string RangeMessage(int min, int max);

// Checks a numeric field on leaving it. Within min..max the number is stored in `variable`;
// otherwise the field gets the variable's value back and the message to show is returned.
std::optional<std::string> CheckRange(std::string& fieldText, int min, int max, std::uint8_t& variable);

} // namespace tp
