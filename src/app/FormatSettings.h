#pragma once

#include "barcode/DataFileFormat.h"
#include "barcode/OutputFormat.h"

#include <array>

namespace tp {
class SettingsModel;
} // namespace tp

namespace tp::app {

// The settings that formatting and the data file take from the controls rather than from the record: the
// field choices and separator of the field page, and the line end and end-of-file byte of the General
// page. The barcode layer takes them as these plain values.
std::array<int, 4> FieldChoices(const SettingsModel& model);
FieldSeparator SelectedFieldSeparator(const SettingsModel& model);
OutputFormat OutputFormatFromSettings(const SettingsModel& model);
DataFileSettings DataFileSettingsFromSettings(const SettingsModel& model);

} // namespace tp::app
