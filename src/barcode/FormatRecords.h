#pragma once

#include "barcode/BarcodeRecord.h"
#include "barcode/OutputFormat.h"
#include "settings/Options.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tp {

// Types one line followed by the terminator key; stands for the keystroke output in keyboard mode.
using TypeStringFunction = std::function<void(const std::string& line)>;

// Where the records came from and what survives from the run before.
struct FormatContext {
    bool KeyboardWedgeMode = false;
    std::string SerialNumber;   // of the download header; keyboard mode uses the setup texts instead
    std::string UserID;         // of the download header
    std::string Code128Pending; // Code 128 text held back by FNC2 in an earlier record
    std::string LastLine;       // kept when this run assembles no line
};

struct FormatResult {
    std::string LastLine;       // the most recently assembled line
    std::string DownloadText;   // download mode: every line, each followed by "\r"
    std::string Code128Pending; // held-back Code 128 text to hand to the next run
    bool LineAssembled = false; // a record of this run became a line (a flushed Code 128 line aside)
};

// Completes the bar code field: header, identifier (when identifiers are on), data, trailer. With
// "same for all symbologies" the common header and trailer replace the symbology's.
void AddHeaderTrailer(BarcodeRecord& record, const OptionsRecord& options);

// Turns the record buffer into output lines, one per bar code, by the symbology rules and the field
// layout. In keyboard mode a flushed Code 128 line is typed at once through `typeString`; the last
// line is left in the result for the caller to type.
FormatResult FormatRecords(std::span<const std::uint8_t> dataBuf, const OptionsRecord& options,
                           const OutputFormat& format, FormatContext context,
                           const TypeStringFunction& typeString = {});

} // namespace tp
