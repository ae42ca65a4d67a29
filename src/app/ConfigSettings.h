#pragma once

#include "config/ConfigBlock.h"

namespace tp {
class SettingsModel;
} // namespace tp

namespace tp::app {

// What the configuration block carries, read off the settings: lengths from the model's record, flags
// from the controls. No mode when no mode button is checked.
ScannerConfig ScannerConfigFromSettings(const SettingsModel& model);

// The R-4020 page's clock record settings.
ClockSettings ClockSettingsFromSettings(const SettingsModel& model);

// Applies a decoded block to the settings as it is: each length into the record and, as decimal text, into
// its field; a block without a mode leaves the mode buttons.
void ApplyScannerConfig(SettingsModel& model, const ScannerConfig& config);

// The block that Send Config sends for the settings; byte 8 keeps its previous content without a mode.
void BuildConfigData(const SettingsModel& model, ConfigBlock& block);

// Shows the received texts, then checks the block's CRC. On a mismatch nothing is applied and the result
// is false, for the caller to say so (error 12); otherwise the block is applied to the settings as
// received (no range checks), which the caller stores. True when applied.
bool SetConfigData(SettingsModel& model, const ScannerInfo& info);

} // namespace tp::app
