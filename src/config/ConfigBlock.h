#pragma once

#include "config/ClockSettings.h"
#include "config/ScannerConfig.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

// The scanner's 16-byte configuration block; the same buffer carries the user-ID and clock records.
using ConfigBlock = std::array<std::uint8_t, 16>;

// What the read command returns: the block and the scanner's three texts.
struct ScannerInfo {
    ConfigBlock Block{};
    std::string SerialNumber; // 8 characters, ";" already replaced by "K"
    std::string UserID;       // 8 characters
    std::string Firmware;     // 4 characters
};

// The 36 bytes of the read command's answer, split; nothing when there are fewer.
bool ParseScannerInfo(const std::string& bytes, ScannerInfo& info);

// Writes the whole block with its CRC in bytes 14..15. Without a mode, byte 8 keeps its previous content.
void EncodeConfigBlock(const ScannerConfig& config, ConfigBlock& block);

// The values of a received block as they are, without range checks; nothing when its CRC does not match.
std::optional<ScannerConfig> DecodeConfigBlock(const ConfigBlock& block);

// The user-ID record: the first 8 characters of the user ID, padded with blanks, in bytes 0..7.
void EncodeUserIDRecord(std::string_view userID, ConfigBlock& block);

// The clock record's settings bytes 12..14: time stamp enabled, delete button disabled, automatic download.
void EncodeClockSettings(const ClockSettings& settings, ConfigBlock& block);

} // namespace tp
