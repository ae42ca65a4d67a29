#pragma once

#include "barcode/BarcodeRecord.h"
#include "settings/Options.h"

namespace tp {

// Code 93 data are used as read; only the page's header, trailer and identifier apply.
void ConvertCode93(BarcodeRecord& record, const OptionsRecord& options);

// Interleaved 2 of 5: optional check digit removal, then optional removal of one leading zero.
void ConvertITF(BarcodeRecord& record, const OptionsRecord& options);

} // namespace tp
