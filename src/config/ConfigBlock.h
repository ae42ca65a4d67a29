#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace tp {

class SettingsModel;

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

// Fills the block from the settings: lengths from the model's record, flags from the controls. The mode byte
// keeps its previous content when no mode button is checked.
void BuildConfigData(const SettingsModel& model, ConfigBlock& block);

// Shows the received texts, then checks the block's CRC. On a mismatch nothing is applied and the result
// is false, for the caller to say so (error 12); otherwise the block is applied to the settings as
// received (no range checks), which the caller stores. True when applied.
bool SetConfigData(SettingsModel& model, const ScannerInfo& info);

// The user-ID record: the first 8 characters of the user-ID field, padded with blanks, in bytes 0..7.
void WriteUserIDRecord(const SettingsModel& model, ConfigBlock& block);

// The clock record's settings bytes 12..14: time stamp enabled, delete button disabled, automatic download.
void WriteClockSettings(const SettingsModel& model, ConfigBlock& block);

// The clock record's bytes 0..11: the local time as "mmddyyhhnnss" in ASCII digits.
void WriteClockTime(const std::tm& localTime, ConfigBlock& block);

} // namespace tp
