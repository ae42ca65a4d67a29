#include "common/ScannerModel.h"

#include <array>

namespace tp {
namespace {

// Without a model the port opens at the slower rate.
constexpr std::array<ScannerModelInfo, 3> Models = {{
    {ScannerModel::None, "", 2400, 0, false},
    {ScannerModel::R4020, "R-4020", 9600, 1, true},
    {ScannerModel::R4080, "R-4080", 2400, 2, false},
}};

} // namespace

const ScannerModelInfo& InfoOf(ScannerModel model) {
    for (const auto& info : Models)
        if (info.Model == model)
            return info;
    return Models[0];
}

ScannerModel ScannerModelFromLetter(std::uint8_t letter) {
    for (const auto& info : Models)
        if (static_cast<std::uint8_t>(info.Model) == letter)
            return info.Model;
    return ScannerModel::None;
}

std::optional<ScannerModel> ScannerModelFromName(std::string_view name) {
    for (const auto& info : Models)
        if (IsChosen(info.Model) && name == info.Name)
            return info.Model;
    return std::nullopt;
}

ScannerModel ScannerModelFromListIndex(int index) {
    for (const auto& info : Models)
        if (info.ListIndex == index)
            return info.Model;
    return ScannerModel::None;
}

} // namespace tp
