#include "ScannerState.h"

#include "BlockCodec.h"
#include "MemoryFill.h"

namespace tp::scanner {

std::string FixedWidth(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string ScannerState::headerPayload() const {
    // The length travels as four digits, low byte first, each 0..15; it is a 16-bit count.
    const auto length = static_cast<unsigned>(RecordBytes(scans) & 0xFFFF);
    std::string payload = FixedWidth(serialNumber, 8) + FixedWidth(userId, 8);
    payload += static_cast<char>((length >> 4) & 0x0F);
    payload += static_cast<char>(length & 0x0F);
    payload += static_cast<char>((length >> 12) & 0x0F);
    payload += static_cast<char>((length >> 8) & 0x0F);
    return payload;
}

std::string ScannerState::infoPayload() const {
    return ToNibbles(FixedWidth(config, 16) + FixedWidth(serialNumber, 8) + FixedWidth(userId, 8) +
                     FixedWidth(firmware, 4));
}

} // namespace tp::scanner
