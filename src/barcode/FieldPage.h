#pragma once

#include "barcode/OutputFormat.h"

#include <array>
#include <cstdint>
#include <string>

namespace tp {

// What the field page shows for a set of field choices and a separator.
struct FieldPageView {
    std::array<std::string, 4> FieldLabels; // "Field1", "Field2", ... numbered over the chosen slots
    std::string SeparatorLabel;             // the same caption on all three separator labels
    std::array<bool, 3> SeparatorVisible{}; // between slot 1|2, before slot 3, before slot 4
};

// Recomputes the labels of the field page and the output layout it stands for. Choices are the combo
// box indexes; an index outside the items counts as an empty slot.
FieldPageView RefreshFieldPage(const std::array<int, 4>& choices, FieldSeparator separator);
OutputFormat OutputFormatFor(const std::array<int, 4>& choices, FieldSeparator separator);

} // namespace tp
