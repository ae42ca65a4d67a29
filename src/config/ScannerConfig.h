#pragma once

#include <cstdint>
#include <optional>

namespace tp {

// The mode the scanner starts in, as the configuration block's byte 8 selects it.
enum class ScanMode { Auto, KeyboardOnly, DownloadOnly };

// What the scanner's configuration block carries, as plain values. Minimum lengths travel in 7 bits, the
// eighth being the symbology's check digit flag; Code 93 has no such flag.
struct ScannerConfig {
    std::uint8_t ITFLenMax = 0;
    std::uint8_t ITFLenMin = 0;
    bool ITFCalculateCheckDigit = false;
    std::uint8_t Code39LenMax = 0;
    std::uint8_t Code39LenMin = 0;
    bool Code39CalculateCheckDigit = false;
    std::uint8_t Code93LenMax = 0;
    std::uint8_t Code93LenMin = 0;
    std::uint8_t CodabarLenMax = 0;
    std::uint8_t CodabarLenMin = 0;
    bool CodabarCalculateCheckDigit = false;
    std::uint8_t Code128LenMin = 0;
    std::optional<ScanMode> Mode; // none: no mode chosen, or a block that names none
    bool EANEnabled = false;
    bool Code128Enabled = false;
    bool ITFEnabled = false;
    bool Code39Enabled = false;
    bool Code93Enabled = false;
    bool CodabarEnabled = false;

    bool operator==(const ScannerConfig&) const = default;
};

} // namespace tp
