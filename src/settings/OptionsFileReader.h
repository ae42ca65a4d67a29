#pragma once

#include "settings/KeyValue.h"

#include <optional>
#include <string>

namespace tp {

// The values of an options file, or why the file is refused.
struct OptionsFileContent {
    bool Valid = false;
    std::string Error; // the message for the user, naming the line
    KeyValueList Values;
};

// The whole content of an options file; nothing when it cannot be opened or read.
std::optional<std::string> ReadOptionsFileText(const std::string& path);

// True when the first three lines are the signature, an empty line and the settings key, exactly.
bool HasOptionsFileHeader(const std::string& text);

// Reads a whole options file. Every line after the header must be a value of the settings key (a text
// in quotes, "dword:" with up to 8 hex digits, or "hex:" with byte pairs, continued by a backslash),
// the settings key's own line, an empty line or a ";" comment; a value on the last line must end in a
// line end, so that a file cut short is not taken for a complete one. A setting of the program must have the
// form it is stored in. Anything else refuses the whole file. The debug switches "DBUG" and "DBUGFN"
// are checked but left out of the values: only the user sets them, by hand.
OptionsFileContent ParseOptionsFile(const std::string& text);

} // namespace tp
