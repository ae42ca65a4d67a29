#include "link/RecordBuffer.h"

namespace tp {

std::array<std::uint8_t, DataBufSize> DataBuf{};
std::uint16_t DataLen = 0;

namespace {

void AppendByte(std::uint8_t byte) {
    DataBuf[DataLen++] = byte;
}

} // namespace

bool AppendRecord(std::span<const std::uint8_t> payload) {
    if (payload.empty())
        return true;
    if (DataLen + payload.size() > DataBufSize)
        return false;
    AppendByte(static_cast<std::uint8_t>(payload[0] | 0x80));
    for (std::size_t i = 1; i < payload.size(); ++i)
        AppendByte(payload[i]);
    return true;
}

} // namespace tp
