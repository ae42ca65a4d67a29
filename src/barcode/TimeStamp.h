#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tp {

// Time stamp formats of the R-4020 page.
enum TimeStampFormats : std::uint8_t {
    TimeStampMDY = 0,    // MMDDYY
    TimeStampDT = 1,     // MM/DD/YY hh:mm:ss
    TimeStampMDYhm = 2,  // MMDDYYhhmm
    TimeStampMDYhms = 3, // MMDDYYhhmmss
    TimeStamphm = 4,     // hhmm
    TimeStamphms = 5,    // hhmmss
};

// Rewrites the scanner's 12 characters MMDDYYhhmmss in the chosen format; an unknown format gives
// MMDDYY, the format the program starts with. A shorter text gives what of it exists.
std::string FormatTimeStamp(std::string_view raw, std::uint8_t format);

} // namespace tp
