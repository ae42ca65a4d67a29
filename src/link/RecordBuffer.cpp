#include "link/RecordBuffer.h"

namespace tp {

bool AppendRecord(RecordArray& buffer, std::uint16_t& length, std::span<const std::uint8_t> payload) {
    if (payload.empty())
        return true;
    if (length + payload.size() > DataBufSize)
        return false;
    buffer[length++] = static_cast<std::uint8_t>(payload[0] | 0x80);
    for (std::size_t i = 1; i < payload.size(); ++i)
        buffer[length++] = payload[i];
    return true;
}

} // namespace tp
