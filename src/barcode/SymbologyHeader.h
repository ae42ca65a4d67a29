#pragma once

#include "barcode/BarcodeRecord.h"
#include "settings/Options.h"

namespace tp {

// Takes the symbology page's header and trailer (when switched on) and always its identifier; whether
// the identifier is used is decided when the line is assembled.
void ApplyHeaderStep(BarcodeRecord& record, const SymbologyOptions& page);

} // namespace tp
