#pragma once

namespace tp {

class SettingsModel;
class StoreKey;

// An output field set to Time/Date for a scanner without a clock (an R-4080 chosen after an R-4020, an
// R-4020's settings loaded at an R-4080) cannot be filled. It falls back to the bar code data, or to
// nothing when another field outputs them already, and the user is told: a line that silently loses its
// bar code data would be downloaded and erased from the scanner without anyone noticing.
void ReplaceTimeDateField(SettingsModel& model, int field);

// The same for the fields that the store holds as Time/Date, after the read pass has read them.
void ReplaceStoredTimeDateFields(SettingsModel& model, const StoreKey& key);

} // namespace tp
