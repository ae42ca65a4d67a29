#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tp {

// The record buffer of a download or keyboard-mode scan. A record is a lead byte with bit 7 set (its low
// seven bits are the record letter) followed by data bytes with bit 7 clear.
inline constexpr std::size_t DataBufSize = 32770;
using RecordArray = std::array<std::uint8_t, DataBufSize>;

// Appends one block payload to the `length` bytes in `buffer` as a record: the first byte with bit 7 set,
// the rest unchanged. A record that would not fit is refused whole (false) and the buffer stays as it was.
bool AppendRecord(RecordArray& buffer, std::uint16_t& length, std::span<const std::uint8_t> payload);

} // namespace tp
