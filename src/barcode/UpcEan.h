#pragma once

#include "barcode/BarcodeRecord.h"
#include "settings/Options.h"

namespace tp {

// UPC-A as the scanner sends it: 13 digits with a leading "0".
void ConvertUPCA(BarcodeRecord& record, const OptionsRecord& options);

// UPC-E as the scanner sends it: the six body digits.
void ConvertUPCE(BarcodeRecord& record, const OptionsRecord& options);

// EAN-13, turned into an ISBN or ISSN when that is asked for and the prefix fits.
void ConvertEAN13(BarcodeRecord& record, const OptionsRecord& options);

void ConvertEAN8(BarcodeRecord& record, const OptionsRecord& options);

} // namespace tp
