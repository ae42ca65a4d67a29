#pragma once

#include "barcode/BarcodeRecord.h"
#include "settings/Options.h"

#include <string>

namespace tp {

// Code 39 full ASCII: each shift pair ("$A", "%F", "/K", "/O", "+A", ...) becomes the character it encodes.
// Pairs are read once, left to right, as a reader of the symbology does; a decoded character never
// starts another pair. A pair that encodes nothing passes through unchanged.
std::string Code39FullASCII(const std::string& text);

void ConvertCode39(BarcodeRecord& record, const OptionsRecord& options);

} // namespace tp
