#include "barcode/Code39.h"

#include "barcode/SymbologyHeader.h"
#include "barcode/TextEdits.h"

#include <optional>

namespace tp {
namespace {

// What a shift character followed by `c` encodes; nothing when the pair is not defined. "%U" encodes
// an empty text (it is removed).
std::optional<std::string> DecodePair(char shift, char c) {
    auto one = [](int code) { return std::optional<std::string>(std::string(1, static_cast<char>(code))); };
    const bool letter = c >= 'A' && c <= 'Z';
    switch (shift) {
    case '$':
        if (letter)
            return one(c - 'A' + 0x01);
        break;
    case '+':
        if (letter)
            return one(c - 'A' + 'a');
        break;
    case '/':
        // "/M", "/N" and "/O" are the encoders' "-", "." and "/" themselves.
        if (c >= 'A' && c <= 'O')
            return one(c - 'A' + '!');
        if (c == 'Z')
            return one(':');
        break;
    case '%':
        if (c >= 'A' && c <= 'E')
            return one(c - 'A' + 0x1B);
        if (c >= 'F' && c <= 'J')
            return one(c - 'F' + ';');
        if (c >= 'K' && c <= 'O')
            return one(c - 'K' + '[');
        if (c >= 'P' && c <= 'T')
            return one(c - 'P' + '{');
        if (c == 'U')
            return std::string();
        if (c == 'V')
            return one('@');
        if (c == 'W')
            return one('`');
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

std::string Code39FullASCII(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 1 < text.size()) {
            if (const auto decoded = DecodePair(text[i], text[i + 1])) {
                out += *decoded;
                i += 2;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

void ConvertCode39(BarcodeRecord& record, const OptionsRecord& options) {
    const SymbologyOptions& page = options.Code39;
    ApplyHeaderStep(record, page);
    if (page.FullASCII)
        record.Data = Code39FullASCII(record.Data);
    if (page.CDCalculate && !page.CDInclude)
        DeleteLast(record.Data);
    if (page.StSt)
        record.Data = "*" + record.Data + "*";
}

} // namespace tp
