#pragma once

#include "barcode/BarcodeRecord.h"
#include "settings/Options.h"

#include <string>

namespace tp {

// Runs the symbology routine that the record's letter selects. Letters without a routine leave the
// record as it is: data unchanged, no identifier, no symbology header or trailer.
void ConvertRecord(BarcodeRecord& record, const OptionsRecord& options, std::string& code128Pending);

} // namespace tp
