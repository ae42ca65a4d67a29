#include "settings/OptionsFileFormat.h"

#include "common/Hex.h"

#include <cstdint>
#include <cstdio>

namespace tp {
namespace {

const char* const LineEnd = "\r\n";
constexpr int LineWidthLimit = 76;

void AppendBytes(std::string& line, const std::string& name, const std::string& bytes) {
    // Blocks of any length are written whole: an empty "hex:" in their place would come back as an
    // empty value and lose the block without a word.
    line += "hex:";
    // The column counter is one byte wide, so files keep their line breaks byte for byte; with a name
    // of some 250 characters it wraps.
    auto column = static_cast<std::uint8_t>(name.size() + 7);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        line += HexPair(static_cast<std::uint8_t>(bytes[i]));
        if (i + 1 < bytes.size())
            line += ',';
        column = static_cast<std::uint8_t>(column + 3);
        if (column > LineWidthLimit) {
            line += "\\";
            line += LineEnd;
            line += "  ";
            column = 2;
        }
    }
}

} // namespace

std::string FormatOptionsEntry(const KeyValue& value) {
    std::string line = "\"" + value.Name + "\"=";
    switch (value.Type) {
    case StoreValueType::Text:
        line += "\"" + value.Bytes + "\"";
        break;
    case StoreValueType::DWord: {
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08X", value.DWord);
        line += digits;
        break;
    }
    case StoreValueType::Binary:
        AppendBytes(line, value.Name, value.Bytes);
        break;
    case StoreValueType::None:
        break;
    }
    return line + LineEnd;
}

std::string FormatOptionsFile(const KeyValueList& values) {
    std::string text = std::string(OptionsFileSignature) + LineEnd + LineEnd + OptionsFileKeyLine + LineEnd;
    for (const auto& value : values)
        text += FormatOptionsEntry(value);
    return text;
}

std::string OptionsFileName(const std::string& chosen) {
    return chosen.find('.') == std::string::npos ? chosen + ".reg" : chosen;
}

} // namespace tp
