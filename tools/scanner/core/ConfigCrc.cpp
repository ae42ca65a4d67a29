#include "ConfigCrc.h"

#include <array>

namespace tp::scanner {

namespace {

constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr auto CrcTable = MakeTable();
constexpr std::size_t CrcCoveredBytes = 13;

} // namespace

std::uint16_t ConfigCrc(std::string_view bytes) {
    std::uint16_t crc = 0;
    for (char c : bytes)
        crc = CrcTable[(static_cast<unsigned char>(c) ^ crc) & 0xFF] ^ static_cast<std::uint16_t>(crc >> 8);
    return crc;
}

void SealConfigBlock(std::string& block) {
    block.resize(16, '\0');
    const std::uint16_t crc = ConfigCrc(std::string_view(block).substr(0, CrcCoveredBytes));
    block[14] = static_cast<char>(crc >> 8);
    block[15] = static_cast<char>(crc & 0xFF);
}

bool ConfigBlockSealed(std::string_view block) {
    if (block.size() != 16)
        return false;
    const std::uint16_t crc = ConfigCrc(block.substr(0, CrcCoveredBytes));
    return static_cast<unsigned char>(block[14]) == (crc >> 8) &&
           static_cast<unsigned char>(block[15]) == (crc & 0xFF);
}

std::string FactoryConfigBlock() {
    std::string block = {0x40, 0x06, 0x40, 0x01, 0x40, 0x06, 0x40, 0x06, static_cast<char>(0xC0),
                         0x3F, 0x04, 0x00, 0x00, 0x00};
    SealConfigBlock(block);
    return block;
}

} // namespace tp::scanner
