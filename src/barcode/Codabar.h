#pragma once

#include "barcode/BarcodeRecord.h"
#include "settings/Options.h"

namespace tp {

// Codabar as the scanner sends it: start character, data, optional check character, stop character.
void ConvertCodabar(BarcodeRecord& record, const OptionsRecord& options);

} // namespace tp
