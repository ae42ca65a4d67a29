#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tp {

// Items of the four field combo boxes, by index.
enum FieldChoice : std::uint8_t {
    FieldEmpty = 0,
    FieldBarcode = 1,
    FieldUserID = 2,
    FieldSerialNumber = 3,
    FieldTimeDate = 4,
};

// The field separator radio buttons, in their order on the field page.
enum class FieldSeparator : std::uint8_t { Tab = 0, Space = 1, Comma = 2, Semicolon = 3, None = 4 };

// What a separator writes between two fields.
std::string FieldSeparatorText(FieldSeparator separator);

// The short caption the field page shows for a separator ("HT", "Sp", ",", ";", nothing).
std::string FieldSeparatorLabel(FieldSeparator separator);

// The output line's layout, kept by the field page rather than by the settings record: the choice of
// each of the four field slots and the separator written between chosen fields.
struct OutputFormat {
    std::array<std::uint8_t, 4> Fields{FieldBarcode, FieldEmpty, FieldEmpty, FieldEmpty};
    std::string Separator = "\t";
};

} // namespace tp
