#include "common/CheckRange.h"

#include <charconv>

namespace tp {

int FieldNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    int value = -1;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        return -1;
    return value;
}

std::string RangeMessage(int min, int max) {
    return "You did not enter a number in the range " + std::to_string(min) + "..." + std::to_string(max) +
           " !\r\nPrevious value will be used.";
}

std::optional<std::string> CheckRange(std::string& fieldText, int min, int max, std::uint8_t& variable) {
    const int number = FieldNumber(fieldText);
    if (number < min || number > max) {
        fieldText = std::to_string(variable);
        return RangeMessage(min, max);
    }
    variable = static_cast<std::uint8_t>(number);
    return std::nullopt;
}

} // namespace tp
