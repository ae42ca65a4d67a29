#pragma once

#include <string>

namespace tp {

// Deletions that leave an empty text empty: the conversions never fail on short data.
inline void DeleteFirst(std::string& text) {
    if (!text.empty())
        text.erase(0, 1);
}

inline void DeleteLast(std::string& text) {
    if (!text.empty())
        text.pop_back();
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool AllDigits(const std::string& text) {
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

} // namespace tp
