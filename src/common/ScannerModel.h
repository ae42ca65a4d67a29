#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

// The scanner model, as the store holds it: one letter, 'R' for the R-4020, 'Q' for the R-4080, 0 when
// none is chosen yet.
enum class ScannerModel : std::uint8_t { None = 0, R4020 = 'R', R4080 = 'Q' };

// Everything the program says or does differently by model, in one place.
struct ScannerModelInfo {
    ScannerModel Model;
    const char* Name; // "R-4020", as the model list and the command line name it
    int BaudRate;     // the line rate the port opens at
    int ListIndex;    // the item of the Setup page's model list
    bool HasClock;    // the R-4020 keeps time and can be woken up
};

const ScannerModelInfo& InfoOf(ScannerModel model);

// The stored letter read back: anything but 'R' or 'Q' means no model.
ScannerModel ScannerModelFromLetter(std::uint8_t letter);
// "R-4020" or "R-4080"; nothing for any other name.
std::optional<ScannerModel> ScannerModelFromName(std::string_view name);
// The model list's item 1 or 2; item 0 ("select scanner model...") and anything else is no model.
ScannerModel ScannerModelFromListIndex(int index);

inline bool IsChosen(ScannerModel model) {
    return model != ScannerModel::None;
}
inline char LetterOf(ScannerModel model) {
    return static_cast<char>(model);
}

// The model list's items, in order.
inline constexpr const char* ScannerModelListItems[] = {"select scanner model...", "R-4020", "R-4080"};

} // namespace tp
