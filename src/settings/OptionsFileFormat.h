#pragma once

#include "settings/KeyValue.h"

#include <string>

namespace tp {

// The options file: a registry script of the settings key, CR LF line ends.
inline constexpr const char* OptionsFileSignature = "REGEDIT4";
inline constexpr const char* OptionsFileKeyLine = "[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]";

// The entry of one value, continuation lines included, each line ending in CR LF.
std::string FormatOptionsEntry(const KeyValue& value);

// The whole file for these values, in their order.
std::string FormatOptionsFile(const KeyValueList& values);

// The name a chosen file is saved under: ".reg" is added when the path holds no "." anywhere.
std::string OptionsFileName(const std::string& chosen);

} // namespace tp
