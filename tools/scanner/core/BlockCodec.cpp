#include "BlockCodec.h"

namespace tp::scanner {

unsigned char BlockCheck(std::string_view bytes) {
    unsigned char check = 0;
    for (char c : bytes)
        check ^= static_cast<unsigned char>(c);
    return check;
}

std::string EncodeBlock(unsigned char number, std::string_view payload) {
    std::string block;
    block.reserve(payload.size() + 4);
    block += static_cast<char>(Stx);
    block += static_cast<char>(number);
    block += payload;
    block += static_cast<char>(Etx);
    block += static_cast<char>(BlockCheck(block));
    return block;
}

std::string ToNibbles(std::string_view bytes) {
    std::string nibbles;
    nibbles.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto v = static_cast<unsigned char>(c);
        nibbles += static_cast<char>(v >> 4);
        nibbles += static_cast<char>(v & 0x0F);
    }
    return nibbles;
}

bool FromNibbles(std::string_view nibbles, std::string& bytes) {
    if (nibbles.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < nibbles.size(); i += 2) {
        const auto high = static_cast<unsigned char>(nibbles[i]);
        const auto low = static_cast<unsigned char>(nibbles[i + 1]);
        if (high > 15 || low > 15)
            return false;
        bytes += static_cast<char>(high << 4 | low);
    }
    return true;
}

} // namespace tp::scanner
