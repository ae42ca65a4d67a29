#include "config/ConfigCRC.h"

#include <array>

namespace tp {
namespace {

constexpr std::array<std::uint16_t, 256> BuildTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        unsigned crc = n;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
        table[n] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr auto Table = BuildTable();

} // namespace

std::uint16_t ConfigCRC(std::string_view bytes) {
    std::uint16_t crc = 0;
    for (const char c : bytes)
        crc = static_cast<std::uint16_t>(Table[(static_cast<std::uint8_t>(c) ^ crc) & 0xFF] ^ (crc >> 8));
    return crc;
}

} // namespace tp
