#include "settings/KeyMapBytes.h"

#include <algorithm>

namespace tp {

std::string EncodeKeyMap(const KeyMapTable& table) {
    std::string bytes;
    bytes.reserve(KeyMapByteSize);
    for (const KeyMapEntry& entry : table) {
        bytes.push_back(static_cast<char>(entry.Key & 0xFF));
        bytes.push_back(static_cast<char>(entry.Key >> 8));
        bytes.push_back(static_cast<char>(entry.Flags));
        bytes.push_back('\0');
    }
    return bytes;
}

void DecodeKeyMap(const std::string& bytes, KeyMapTable& table) {
    const std::size_t count = std::min(bytes.size(), KeyMapByteSize);
    for (std::size_t i = 0; i < count; ++i) {
        KeyMapEntry& entry = table[i / 4];
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        switch (i % 4) {
        case 0:
            entry.Key = static_cast<std::uint16_t>((entry.Key & 0xFF00) | byte);
            break;
        case 1:
            entry.Key = static_cast<std::uint16_t>((entry.Key & 0x00FF) | (byte << 8));
            break;
        case 2:
            entry.Flags = byte;
            break;
        default:
            entry.Spare = byte;
            break;
        }
    }
}

} // namespace tp
