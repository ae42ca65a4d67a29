#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Builds record buffers as the scanner's memory holds them: a lead byte (bit 7 set over the letter),
// then the data bytes.
namespace tp::test {

inline std::string Record(char letter, const std::string& data) {
    return std::string(1, static_cast<char>(0x80 | letter)) + data;
}

// A time-stamped bar code: lead "T", the raw stamp, the bar code's own letter, its data.
inline std::string TimeStamped(const std::string& stamp, char letter, const std::string& data) {
    return Record('T', stamp + letter + data);
}

inline std::vector<std::uint8_t> Buffer(std::initializer_list<std::string> records) {
    std::vector<std::uint8_t> bytes;
    for (const auto& record : records)
        bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

// Code 128 symbol values as a string of bytes, one per value.
inline std::string Values(std::initializer_list<int> values) {
    std::string text;
    for (int v : values)
        text += static_cast<char>(v);
    return text;
}

} // namespace tp::test
