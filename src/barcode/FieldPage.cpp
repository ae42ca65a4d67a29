#include "barcode/FieldPage.h"

namespace tp {
namespace {

bool Chosen(int choice) {
    return choice > FieldEmpty && choice <= FieldTimeDate;
}

} // namespace

FieldPageView RefreshFieldPage(const std::array<int, 4>& choices, FieldSeparator separator) {
    FieldPageView view;
    int number = 0;
    for (std::size_t slot = 0; slot < choices.size(); ++slot)
        if (Chosen(choices[slot]))
            view.FieldLabels[slot] = "Field" + std::to_string(++number);
    view.SeparatorLabel = FieldSeparatorLabel(separator);
    const bool c1 = Chosen(choices[0]), c2 = Chosen(choices[1]), c3 = Chosen(choices[2]),
               c4 = Chosen(choices[3]);
    view.SeparatorVisible = {c1 && c2, c3 && (c1 || c2), c4 && (c1 || c2 || c3)};
    return view;
}

OutputFormat OutputFormatFor(const std::array<int, 4>& choices, FieldSeparator separator) {
    OutputFormat format;
    for (std::size_t slot = 0; slot < choices.size(); ++slot)
        format.Fields[slot] = Chosen(choices[slot]) ? static_cast<std::uint8_t>(choices[slot])
                                                    : static_cast<std::uint8_t>(FieldEmpty);
    format.Separator = FieldSeparatorText(separator);
    return format;
}

} // namespace tp
