#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tp {

// Record letters of the scanner's memory.
inline constexpr char LetterEAN8 = 'B';
inline constexpr char LetterUPCE = 'E';
inline constexpr char LetterEAN13 = 'F'; // a UPC-A when the data begin with "0"
inline constexpr char LetterITF = 'I';
inline constexpr char LetterCode128 = 'K';
inline constexpr char LetterCode93 = 'L';
inline constexpr char LetterCode39 = 'M';
inline constexpr char LetterCodabar = 'N';
inline constexpr char LetterTimeStamped = 'T';
inline constexpr char LetterTimeStampedAlt = 0x7F;

// Length of the raw time stamp MMDDYYhhmmss of a time-stamped record.
inline constexpr std::size_t TimeStampLength = 12;

// One record as it lies in the buffer. The views point into the buffer.
struct RawRecord {
    char Letter = 0; // for a time-stamped record, the bar code's own letter
    std::string_view
        TimeStamp; // the 12 raw characters, or empty when the record has none or it was cut short
    std::string_view Data;
};

// Reads the record that starts at `pos` and moves `pos` past it. The byte at `pos` is taken as the
// lead byte whatever its bit 7; the data are the bytes after it up to the next byte with bit 7 set.
// A time stamp cut short by a lead byte or the buffer end is dropped, and that lead byte then gives
// the bar code's letter, so the following record is not lost. Never reads outside `buffer`.
RawRecord ReadRecord(std::span<const std::uint8_t> buffer, std::size_t& pos);

} // namespace tp
