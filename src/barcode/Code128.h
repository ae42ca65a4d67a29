#pragma once

#include "barcode/BarcodeRecord.h"
#include "settings/Options.h"

#include <string>

namespace tp {

// Decodes Code 128 symbol values (one per character: the start value first, no check or stop value)
// into text. A symbol with FNC2 (message append, when enabled) is added to `code128Pending` and gives
// an empty result; any other symbol gives the held-back text followed by its own and empties it. An
// empty result also means a missing start value, or FNC3 when it is not ignored.
std::string DecodeCode128(const std::string& values, bool fnc2Enabled, bool ignoreFnc3,
                          std::string& code128Pending);

// The R-4080 sends symbol values, which are decoded; other models send the text itself.
void ConvertCode128(BarcodeRecord& record, const OptionsRecord& options, std::string& code128Pending);

} // namespace tp
