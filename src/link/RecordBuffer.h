#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tp {

// The records of the last download or keyboard-mode scan. A record is a lead byte with bit 7 set (its
// low seven bits are the record letter) followed by data bytes with bit 7 clear.
inline constexpr std::size_t DataBufSize = 32770;
extern std::array<std::uint8_t, DataBufSize> DataBuf;
extern std::uint16_t DataLen;

// Appends one block payload as a record: the first byte with bit 7 set, the rest unchanged. A record
// that would not fit is refused whole (false) and the buffer stays as it was.
bool AppendRecord(std::span<const std::uint8_t> payload);

} // namespace tp
