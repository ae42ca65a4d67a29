#include "common/Latin1Text.h"

#include "common/Hex.h"

#include <cstdio>

namespace tp {
namespace {

// Length of the UTF-8 sequence that `lead` starts, 0 when it starts none.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

std::string codePointName(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

} // namespace

std::optional<std::string> Latin1FromUtf8(std::string_view text, std::string& error) {
    std::string latin1;
    latin1.reserve(text.size());
    std::size_t position = 0; // in characters, for the message
    for (std::size_t i = 0; i < text.size();) {
        ++position;
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode are not UTF-8 either.
        valid = valid && !(length == 3 && code < 0x800) &&
                !(length == 4 && (code < 0x10000 || code > 0x10FFFF)) && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            error = "byte 0x" + HexPair(lead) + " at character " + std::to_string(position) +
                    " is not UTF-8 text";
            return std::nullopt;
        }
        if (code > 0xFF) {
            error = "the character \"" + std::string(text.substr(i, static_cast<std::size_t>(length))) +
                    "\" (" + codePointName(code) + ") at character " + std::to_string(position) +
                    " is not in Latin-1, the character set the program types and stores";
            return std::nullopt;
        }
        latin1.push_back(static_cast<char>(code));
        i += static_cast<std::size_t>(length);
    }
    return latin1;
}

} // namespace tp
