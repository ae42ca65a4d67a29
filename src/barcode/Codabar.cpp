#include "barcode/Codabar.h"

#include "barcode/SymbologyHeader.h"
#include "barcode/TextEdits.h"

namespace tp {
namespace {

// Start/stop styles of the Codabar page.
constexpr std::uint8_t StartStopNone = 0;
constexpr std::uint8_t StartStopDC = 2;
constexpr std::uint8_t StartStopATBN = 3;

char AddToCode(char c, int delta) {
    return static_cast<char>(static_cast<unsigned char>(c) + delta);
}

char LowerStopCharacter(char c) {
    switch (c) {
    case 'A':
        return 't';
    case 'B':
        return 'n';
    case 'C':
        return '*';
    case 'D':
        return 'e';
    default:
        return c;
    }
}

} // namespace

void ConvertCodabar(BarcodeRecord& record, const OptionsRecord& options) {
    const SymbologyOptions& page = options.Codabar;
    std::string& d = record.Data;
    ApplyHeaderStep(record, page);
    // The check character stands just before the stop character.
    if (page.CDCalculate && !page.CDInclude && d.size() >= 2)
        d.erase(d.size() - 2, 1);
    if (d.empty())
        return;
    // With a single character the start and the stop character are the same one; it is changed once.
    switch (page.StartStop) {
    case StartStopNone:
        DeleteFirst(d);
        DeleteLast(d);
        break;
    case StartStopDC:
        d.front() = AddToCode(d.front(), -48);
        if (d.size() > 1)
            d.back() = AddToCode(d.back(), -48);
        break;
    case StartStopATBN:
        d.front() = AddToCode(d.front(), 32);
        if (d.size() > 1)
            d.back() = LowerStopCharacter(d.back());
        break;
    default: // "A, B, C, D": as read
        break;
    }
}

} // namespace tp
